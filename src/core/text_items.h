// Reading and writing the items of the game's text files (the stable files and
// the race tapes). A number is written as a blank or "-", its digits and one
// blank; a text item as its characters and CR LF. The reader takes numbers in
// order whatever the line breaks, and a text up to its line end or a comma,
// leading blanks dropped; a byte 0x1A ends the file for the reader.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace belmara {

class ItemReader {
public:
    // file_name is the place named in a failure report.
    ItemReader(std::span<const std::uint8_t> bytes, std::string file_name);

    // The next number item as a real value. After it, trailing blanks and one
    // comma or line end are consumed, so a text item that follows a number at
    // a line's end reads the whole next line. Throws Failure("Input past end
    // of file") when no item is left.
    double read_number();
    // read_number rounded into a 16-bit integer, saturating at the limits.
    std::int16_t read_int16();
    // The next text item: leading blanks dropped, up to the line end or a
    // comma; one that starts with a double quote runs to the next double quote.
    std::string read_text();

    // True when only blanks and line ends are left.
    bool at_end() const;
    const std::string& file_name() const { return file_name_; }

private:
    [[noreturn]] void past_end() const;
    void skip_separator();

    std::string data_;
    std::size_t pos_ = 0;
    std::string file_name_;
};

class ItemWriter {
public:
    void number(int value);
    void end_line() { bytes_ += "\r\n"; }
    void text_line(std::string_view text);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace belmara

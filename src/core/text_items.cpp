#include "core/text_items.h"

#include <cstdlib>

#include "core/format.h"
#include "platform/failure.h"

namespace belmara {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_line_end(char c) {
    return c == '\r' || c == '\n';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The interpreter's VAL: a sign, digits, a point and more digits, and an
// exponent with E or D; the longest such prefix counts and anything else reads
// as 0. Unlike strtod it knows no "nan", "inf" or hexadecimal, so a damaged
// file can never put a value into a table that no 16-bit integer can hold.
double numeric_value(const std::string& item) {
    std::size_t p = 0;
    std::string number;
    if (p < item.size() && (item[p] == '+' || item[p] == '-')) {
        number += item[p++];
    }
    bool any_digit = false;
    while (p < item.size() && is_digit(item[p])) {
        number += item[p++];
        any_digit = true;
    }
    if (p < item.size() && item[p] == '.') {
        number += item[p++];
        while (p < item.size() && is_digit(item[p])) {
            number += item[p++];
            any_digit = true;
        }
    }
    if (!any_digit) {
        return 0.0;
    }
    if (p < item.size() && (item[p] == 'E' || item[p] == 'e' || item[p] == 'D' || item[p] == 'd')) {
        std::string exponent = "E";
        std::size_t q = p + 1;
        if (q < item.size() && (item[q] == '+' || item[q] == '-')) {
            exponent += item[q++];
        }
        if (q < item.size() && is_digit(item[q])) {
            while (q < item.size() && is_digit(item[q])) {
                exponent += item[q++];
            }
            number += exponent;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace

ItemReader::ItemReader(std::span<const std::uint8_t> bytes, std::string file_name)
    : data_(bytes.begin(), bytes.end()), file_name_(std::move(file_name)) {
    const std::size_t eof_mark = data_.find('\x1A');
    if (eof_mark != std::string::npos) {
        data_.resize(eof_mark);
    }
}

void ItemReader::past_end() const {
    throw Failure("Input past end of file", file_name_);
}

bool ItemReader::at_end() const {
    for (std::size_t p = pos_; p < data_.size(); ++p) {
        if (!is_blank(data_[p]) && !is_line_end(data_[p])) {
            return false;
        }
    }
    return true;
}

void ItemReader::skip_separator() {
    while (pos_ < data_.size() && is_blank(data_[pos_])) {
        ++pos_;
    }
    if (pos_ >= data_.size()) {
        return;
    }
    // One comma, or one line end (CR LF, or a lone CR or LF), ends an item.
    const char separator = data_[pos_];
    if (separator == ',' || separator == '\r' || separator == '\n') {
        ++pos_;
    }
    if (separator == '\r' && pos_ < data_.size() && data_[pos_] == '\n') {
        ++pos_;
    }
}

double ItemReader::read_number() {
    while (pos_ < data_.size() && (is_blank(data_[pos_]) || is_line_end(data_[pos_]))) {
        ++pos_;
    }
    if (pos_ >= data_.size()) {
        past_end();
    }
    const std::size_t start = pos_;
    while (pos_ < data_.size() && !is_blank(data_[pos_]) && !is_line_end(data_[pos_]) &&
           data_[pos_] != ',') {
        ++pos_;
    }
    const double value = numeric_value(data_.substr(start, pos_ - start));
    skip_separator();
    return value;
}

std::int16_t ItemReader::read_int16() {
    return to_int16(read_number());
}

std::string ItemReader::read_text() {
    while (pos_ < data_.size() && is_blank(data_[pos_])) {
        ++pos_;
    }
    if (pos_ >= data_.size()) {
        past_end();
    }
    std::string text;
    if (data_[pos_] == '"') {
        const std::size_t close = data_.find('"', pos_ + 1);
        const std::size_t end = close == std::string::npos ? data_.size() : close;
        text = data_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = close == std::string::npos ? data_.size() : close + 1;
        skip_separator();
        return text;
    }
    while (pos_ < data_.size() && !is_line_end(data_[pos_]) && data_[pos_] != ',') {
        text += data_[pos_++];
    }
    skip_separator();
    return text;
}

void ItemWriter::number(int value) {
    bytes_ += value < 0 ? '-' : ' ';
    bytes_ += std::to_string(value < 0 ? -static_cast<long>(value) : value);
    bytes_ += ' ';
}

void ItemWriter::text_line(std::string_view text) {
    bytes_ += text;
    bytes_ += "\r\n";
}

}  // namespace belmara

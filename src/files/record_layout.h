#pragma once
// A fixed-length record is a row of text fields at fixed byte offsets. The three record
// types describe themselves as a table of such fields, and these two templates do the
// cutting and the joining, so every field of every file is read and written one way: cut
// safely from whatever bytes are there (missing bytes read as spaces) and written
// left-justified, cut or filled with spaces to its width.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "text/basic_text.h"

namespace files {

template <class Record>
struct FieldCut {
  std::size_t offset;  // from 0, as the record tables count
  std::size_t width;
  std::string Record::*member;
};

template <class Record, std::size_t N>
Record cutFields(std::string_view bytes, const std::array<FieldCut<Record>, N>& fields) {
  Record record{};
  for (const auto& field : fields) {
    record.*field.member = text::fitRight(
        text::mid(bytes, static_cast<long>(field.offset) + 1, static_cast<long>(field.width)),
        field.width);
  }
  return record;
}

// Bytes not covered by any field are spaces.
template <class Record, std::size_t N>
std::string joinFields(const Record& record, const std::array<FieldCut<Record>, N>& fields,
                       std::size_t length) {
  std::string bytes(length, ' ');
  for (const auto& field : fields) {
    if (field.offset >= length) continue;
    std::size_t width = field.width < length - field.offset ? field.width : length - field.offset;
    bytes.replace(field.offset, width, text::fitRight(record.*field.member, width));
  }
  return bytes;
}

}  // namespace files

#pragma once

// One table per record: each member's name and where it lives, written once and walked by every
// reader, writer and report of the record, so a member cannot be forgotten by one of them.
//
//   constexpr auto kFields = std::tuple{Field{"Coins", &Save::Coins}, Field{"Level", &Save::Level}};
//   ForEachField(kFields, [&](const auto& field) { out[field.name] = record.*field.member; });
//
// A record that other records nest (an element of a list, a member object) publishes its table
// through an overload found by argument-dependent lookup, declared beside the record:
//
//   constexpr auto FieldsOf(std::type_identity<PlayerData>) { return std::tuple{...}; }

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine {

// `tags` is the record's own flag set (for instance which members a digest covers); 0 for none.
template <class Record, class Member>
struct Field {
  std::string_view name;
  Member Record::*member;
  uint32_t tags = 0;

  constexpr bool Has(uint32_t tag) const { return (tags & tag) != 0; }
};

template <class Record, class Member>
Field(std::string_view, Member Record::*) -> Field<Record, Member>;
template <class Record, class Member, class Tags>
Field(std::string_view, Member Record::*, Tags) -> Field<Record, Member>;

// Calls `visit(field)` for every field of the table, in table order.
template <class Table, class Visit>
constexpr void ForEachField(const Table& table, Visit&& visit) {
  std::apply([&](const auto&... field) { (visit(field), ...); }, table);
}

// Records that publish their table with FieldsOf(std::type_identity<Record>).
template <class Record>
concept TabledRecord = requires {
  FieldsOf(std::type_identity<Record>{});
};

template <TabledRecord Record>
constexpr auto TableOf() {
  return FieldsOf(std::type_identity<Record>{});
}

}  // namespace engine

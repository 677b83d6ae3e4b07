#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace db {

// What a column holds, as far as the server cares: it decides the text form.
enum class ColumnKind { Integer, Decimal, Float, DateTime, Text, Binary };

struct Column {
  std::string name;
  ColumnKind kind = ColumnKind::Text;
  int size = 0;   // declared size (characters or digits)
  int scale = 0;  // decimal places for Decimal columns
  bool nullable = true;
};

// One fetched row: each value already in its text form (see text_form.h);
// NULL reads as "" and is also flagged.
class Row {
 public:
  Row(std::vector<std::string> values, std::vector<bool> nulls)
      : values_(std::move(values)), nulls_(std::move(nulls)) {}

  const std::string& text(std::size_t column) const { return values_.at(column); }
  bool is_null(std::size_t column) const { return nulls_.at(column); }
  std::size_t size() const { return values_.size(); }

 private:
  std::vector<std::string> values_;
  std::vector<bool> nulls_;
};

// Every row of a query, fetched at once.
class ResultSet {
 public:
  ResultSet() = default;
  ResultSet(std::vector<Column> columns, std::vector<Row> rows)
      : columns_(std::move(columns)), rows_(std::move(rows)) {}

  const std::vector<Column>& columns() const { return columns_; }
  const std::vector<Row>& rows() const { return rows_; }
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const Row& row(std::size_t index) const { return rows_.at(index); }

  // Index of the column named `name`, compared without regard to ASCII case
  // (Oracle reports names in upper case, other databases as written).
  // Throws DatabaseError when there is no such column.
  std::size_t column_index(std::string_view name) const;
  bool has_column(std::string_view name) const;

  // The text of column `name` in row `row_index`.
  const std::string& text(std::size_t row_index, std::string_view name) const;

 private:
  std::vector<Column> columns_;
  std::vector<Row> rows_;
};

}  // namespace db

#pragma once

#include <string>
#include <string_view>

namespace services {

// An exact decimal number: a whole count of 10^-scale units. Money and
// quantities are added, compared and rounded in it, never in binary floating
// point, so 0.1 + 0.2 is 0.3 and 2.675 rounds as the ERP rounds it.
//
// Up to 38 significant digits (Oracle's NUMBER precision) and 30 decimals; a
// result beyond that throws db::InvalidSqlValue, as does a text that is not a
// number.
class ExactDecimal {
 public:
  ExactDecimal() = default;  // 0

  // From "1234,5", "-0,25" (the database layer's text form) or "1234.5",
  // "-0.25" (plain form): an optional sign, digits, and at most one decimal
  // separator followed by digits. Blanks, grouping and exponents are refused,
  // and so is an empty text.
  static ExactDecimal parse(std::string_view text);

  ExactDecimal operator+(const ExactDecimal& other) const;
  ExactDecimal operator-(const ExactDecimal& other) const;
  ExactDecimal operator-() const;
  ExactDecimal abs() const;
  bool operator==(const ExactDecimal& other) const;
  bool is_zero() const { return units_ == 0; }
  bool is_negative() const { return units_ < 0; }

  // Rounded to `places` decimals by ABNT NBR 5891, the ERP's rounding
  // (PCK_UTILITARIOS.F_ROUND_ABNT): a first discarded digit below 5 drops,
  // above 5 (or 5 followed by any non-zero digit) rounds away from zero, and
  // an exact half rounds to the even last digit (0.125 → 0.12, 0.135 → 0.14,
  // 2.675 → 2.68).
  ExactDecimal rounded(int places) const;

  // "-12.5", "0", "1234.56": a point, no trailing zeros, no exponent. This is
  // how an exact value reaches the database (a literal or a bound number).
  std::string plain_text() const;

 private:
  // GCC's 128-bit integer: 38 digits need more than 64 bits.
  __extension__ typedef __int128 Units;

  ExactDecimal(Units units, int scale) : units_(units), scale_(scale) {}
  // Both values with the larger scale of the two.
  static void align(ExactDecimal& a, ExactDecimal& b);
  static ExactDecimal checked(Units units, int scale);

  Units units_ = 0;
  int scale_ = 0;
};

}  // namespace services

#pragma once

// SQL fragments that several sales statements share.

#include <string>
#include <string_view>

namespace services::sales {

// `expression` rounded to cents by the ERP's ABNT rounding:
// "PCK_UTILITARIOS.F_ROUND_ABNT(<expression>, 2, 'S')".
std::string round_abnt(std::string_view expression);

// A piece's unit price: VL_INFO_AGENCIAMENTO when set and not 0, else
// VL_UNITARIO (a missing one counts as 0), of the pieces aliased PC.
std::string piece_price();

// One tax of a piece (alias PC, its product PT): the piece's own `column`, or
// for a composed product (TIPO_COMPOSICAO 'C') the rounded sum of `column`
// over its components in ITENS_VENDA_COMPOSTO of `component_kind` ('COT',
// 'ORC', 'VB'). `column` and `component_kind` are fixed texts of the caller.
std::string piece_tax(std::string_view column, std::string_view component_kind);

// The same tax, counted only for pieces whose zone-franca `flag` column is 'S'
// (0 otherwise).
std::string free_zone_tax(std::string_view column, std::string_view flag, std::string_view component_kind);

}  // namespace services::sales

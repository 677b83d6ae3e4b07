// The ERP SQL fragments that statements of several domains share. The
// statements built from them run against the stand-in in each domain's tests;
// these pin what a fragment promises on its own.

#include "services/common/erp_sql.h"

#include <gtest/gtest.h>

#include "support/sql_text.h"

namespace {

using test_support::contains;

TEST(ErpSql, DivisionsByALineQuantityCountZeroForNoQuantity) {
  EXPECT_EQ(services::per_unit("NVL(I.VL_IPI,0)", "I.QTD"),
            "NVL(NVL(I.VL_IPI,0) / NULLIF(I.QTD, 0), 0)");
  EXPECT_EQ(services::unit_price_with_taxes("PC", "QUANTIDADE"),
            "NVL(NVL(PC.VL_UNITARIO_ACRESCIMO,0) + "
            "NVL(NVL(PC.VL_IPI,0) / NULLIF(PC.QUANTIDADE, 0), 0) + "
            "NVL(NVL(PC.VL_ICMS_SUB,0) / NULLIF(PC.QUANTIDADE, 0), 0),0)");
}

// The operator enters each fragment quoted, never as it stands.
TEST(ErpSql, TheOperatorEntersQuoted) {
  const std::string operador = "7' OR '1'='1";
  const std::string quoted = "'7'' OR ''1''=''1'";
  for (const std::string& sql :
       {services::operator_customers(operador), services::operator_customers_and_walk_in(operador),
        services::operator_products_from(operador)}) {
    EXPECT_TRUE(contains(sql, quoted)) << sql;
  }
}

}  // namespace

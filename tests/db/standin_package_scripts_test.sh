#!/usr/bin/env bash
# The stand-in's scripts create each package in one script only: scripts/standin
# refuses a folder where a second script creates (or re-creates the body of)
# a package another script already created.
#   standin_package_scripts_test.sh <repository>
set -euo pipefail
repo=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

expect() {  # expect <pass|fail> <what> <folder> [text the refusal must name]
  local wanted=$1 what=$2 folder=$3 named=${4:-}
  local output status=0
  output=$("$repo/scripts/standin" check "$folder" 2>&1) || status=$?
  if [[ $wanted == pass && $status -ne 0 ]] || [[ $wanted == fail && $status -eq 0 ]]; then
    echo "FAILED: $what (status $status): $output"; failures=$((failures + 1)); return
  fi
  if [[ -n $named && $output != *"$named"* ]]; then
    echo "FAILED: $what: refusal does not name '$named': $output"; failures=$((failures + 1))
  fi
}

expect pass "the repository's scripts" "$repo/standin"

mkdir "$scratch/spec"
cp "$repo"/standin/*.sql "$scratch/spec/"
printf 'DELIMITER $$\ncreate or replace package pck_venda as\n  FUNCTION F_X RETURN NUMBER;\nEND;\n$$\nDELIMITER ;\n' \
  >"$scratch/spec/130_prices_schema.sql"
expect fail "a second script creating PCK_VENDA" "$scratch/spec" \
  "PCK_VENDA: 051_pck_venda.sql 130_prices_schema.sql"

mkdir "$scratch/body"
cp "$repo"/standin/*.sql "$scratch/body/"
printf 'DELIMITER $$\nCREATE PACKAGE BODY PCK_UTILITARIOS AS\n  FUNCTION F_X RETURN NUMBER AS BEGIN RETURN 1; END;\nEND;\n$$\nDELIMITER ;\n' \
  >"$scratch/body/190_namedqueries_schema.sql"
expect fail "a second script creating the body of PCK_UTILITARIOS" "$scratch/body" "PCK_UTILITARIOS"

mkdir "$scratch/extended"
cp "$repo"/standin/*.sql "$scratch/extended/"
printf -- '-- PCK_VENDA.F_X is called here, never created\nSELECT 1 FROM DUAL;\n' >"$scratch/extended/130_prices_schema.sql"
expect pass "other scripts that only use a package" "$scratch/extended"

if [[ $failures -ne 0 ]]; then exit 1; fi
echo "one script per package: ok"

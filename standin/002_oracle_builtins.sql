-- Oracle built-ins that MariaDB lacks, with the behaviour the server relies on.

DELIMITER $$

-- TO_DATE(text, mask) for the masks the ERP statements use:
-- DD, MM, YYYY, RRRR, YY, RR, HH24, HH, MI, SS and any separators.
-- A date value given where Oracle wants a text (TO_DATE(SYSDATE, 'DD/MM/RRRR'))
-- arrives here spelt '2026-12-13 08:16:04'. Oracle converts it through the
-- session's date format, the Brazilian 'DD/MM/RR', which keeps the day only;
-- so does this: such a text becomes '13/12/26' before the mask reads it (a
-- four-digit year mask reads two digits as a year of 1970-2069).
CREATE OR REPLACE FUNCTION TO_DATE(p_texto VARCHAR2, p_mascara VARCHAR2) RETURN DATE
DETERMINISTIC
AS
  v_texto   VARCHAR2(100);
  v_formato VARCHAR2(100);
BEGIN
  IF p_texto IS NULL OR p_texto = '' THEN
    RETURN NULL;
  END IF;
  v_texto := p_texto;
  IF v_texto REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-9]{2}:[0-9]{2}([.][0-9]+)?)?$' THEN
    v_texto := DATE_FORMAT(v_texto, '%d/%m/%y');
  END IF;
  v_formato := UPPER(p_mascara);
  v_formato := REPLACE(v_formato, 'HH24', '%H');
  v_formato := REPLACE(v_formato, 'HH', '%H');
  v_formato := REPLACE(v_formato, 'YYYY', '%Y');
  v_formato := REPLACE(v_formato, 'RRRR', '%Y');
  v_formato := REPLACE(v_formato, 'RR', '%y');
  v_formato := REPLACE(v_formato, 'YY', '%y');
  v_formato := REPLACE(v_formato, 'MI', '%i');
  v_formato := REPLACE(v_formato, 'MM', '%m');
  v_formato := REPLACE(v_formato, 'DD', '%d');
  v_formato := REPLACE(v_formato, 'SS', '%s');
  RETURN STR_TO_DATE(v_texto, v_formato);
END;
$$

-- TRUNC(date): the same day at midnight.
CREATE OR REPLACE FUNCTION TRUNC(p_data DATE) RETURN DATE
DETERMINISTIC
AS
BEGIN
  IF p_data IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN STR_TO_DATE(DATE_FORMAT(p_data, '%Y-%m-%d'), '%Y-%m-%d');
END;
$$

-- TO_NUMBER(text): the number a text spells, as in a Brazilian session:
-- optional sign, digits and decimals after a comma; a point is taken as the
-- decimal separator too, because the stand-in spells its own numbers with one
-- ('2.5000' when a NUMBER column meets a text). Blanks around are ignored;
-- NULL and '' give NULL; any other text fails like Oracle's ORA-01722.
CREATE OR REPLACE FUNCTION TO_NUMBER(p_texto VARCHAR2) RETURN NUMBER
DETERMINISTIC
AS
  v_texto VARCHAR2(100);
BEGIN
  IF p_texto IS NULL OR TRIM(p_texto) IS NULL THEN
    RETURN NULL;
  END IF;
  v_texto := TRIM(p_texto);
  IF NOT v_texto REGEXP '^[-+]?[0-9]+([.,][0-9]+)?$' THEN
    SIGNAL SQLSTATE '22018' SET MESSAGE_TEXT = 'ORA-01722: número inválido';
  END IF;
  RETURN CAST(REPLACE(v_texto, ',', '.') AS DECIMAL(65,30));
END;
$$

-- TO_CHAR_NUMBER(number): what Oracle's TO_CHAR(number) without a mask prints
-- in a Brazilian session (NLS_NUMERIC_CHARACTERS ',.'), which is also the text
-- of a number joined into a text: no trailing zeros ('1' for 1.0000, '126'
-- for 126.00), a decimal comma ('2,5'), no zero before it (',5', '-,5'), no
-- group separators, no exponent. MariaDB's own TO_CHAR refuses numbers and a
-- stored function cannot take its name, so the server writes TO_CHAR(n) for
-- Oracle and TO_CHAR_NUMBER(n) here (db::Dialect::number_text).
CREATE OR REPLACE FUNCTION TO_CHAR_NUMBER(p_numero DECIMAL(65,30)) RETURN VARCHAR2
DETERMINISTIC
AS
  v_texto VARCHAR2(100);
BEGIN
  IF p_numero IS NULL THEN
    RETURN NULL;
  END IF;
  IF p_numero = 0 THEN
    RETURN '0';
  END IF;
  v_texto := CAST(ABS(p_numero) AS CHAR);
  IF INSTR(v_texto, '.') > 0 THEN
    v_texto := TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM v_texto));
  END IF;
  IF v_texto LIKE '0.%' THEN
    v_texto := SUBSTR(v_texto, 2);
  END IF;
  v_texto := REPLACE(v_texto, '.', ',');
  IF p_numero < 0 THEN
    v_texto := '-' || v_texto;
  END IF;
  RETURN v_texto;
END;
$$

-- INITCAP(text): each word with its first letter in upper case and the rest in
-- lower case; a word is a run of letters and digits, as in Oracle.
CREATE OR REPLACE FUNCTION INITCAP(p_texto VARCHAR2) RETURN VARCHAR2
DETERMINISTIC
AS
  v_saida       VARCHAR2(4000) := '';
  v_letra       VARCHAR2(4);
  v_dentro      BOOLEAN := FALSE;
  v_alfanumerico BOOLEAN;
BEGIN
  IF p_texto IS NULL THEN
    RETURN NULL;
  END IF;
  FOR i IN 1 .. CHAR_LENGTH(p_texto) LOOP
    v_letra := SUBSTR(p_texto, i, 1);
    v_alfanumerico := UPPER(v_letra) <> LOWER(v_letra) OR v_letra BETWEEN '0' AND '9';
    IF v_alfanumerico AND NOT v_dentro THEN
      v_saida := v_saida || UPPER(v_letra);
    ELSE
      v_saida := v_saida || LOWER(v_letra);
    END IF;
    v_dentro := v_alfanumerico;
  END LOOP;
  RETURN v_saida;
END;
$$

DELIMITER ;

-- PCK_UTILITARIOS: the ERP's utility package. Only what the server's
-- statements use is here.
--
-- F_ROUND_ABNT rounds V_VALOR to V_CASAS decimal places by ABNT NBR 5891:
-- when the first discarded digit is below 5 the kept digits stay; above 5, or
-- 5 followed by any non-zero digit, the last kept digit goes up (away from
-- zero); 5 followed only by zeros makes the last kept digit even. V_FLAG is
-- accepted as the ERP's callers pass it ('S') and does not change the result.
-- The arithmetic runs on exact decimals (NUMBER(38,10)): a bare NUMBER in the
-- stand-in is a binary double, on which ties could not be recognised.

DELIMITER $$

CREATE OR REPLACE PACKAGE PCK_UTILITARIOS AS
  FUNCTION F_ROUND_ABNT(V_VALOR NUMBER, V_CASAS NUMBER, V_FLAG VARCHAR2) RETURN NUMBER;
END;
$$

CREATE OR REPLACE PACKAGE BODY PCK_UTILITARIOS AS
  FUNCTION F_ROUND_ABNT(V_VALOR NUMBER, V_CASAS NUMBER, V_FLAG VARCHAR2) RETURN NUMBER AS
    V_FATOR     NUMBER(38,0);
    V_ESCALADO  NUMBER(38,10);
    V_MANTIDO   NUMBER(38,0);
    V_DESCARTE  NUMBER(38,10);
  BEGIN
    IF V_VALOR IS NULL THEN
      RETURN NULL;
    END IF;
    V_FATOR := POWER(10, NVL(V_CASAS, 0));
    V_ESCALADO := ABS(V_VALOR) * V_FATOR;
    V_MANTIDO := FLOOR(V_ESCALADO);
    V_DESCARTE := V_ESCALADO - V_MANTIDO;
    IF V_DESCARTE > 0.5 OR (V_DESCARTE = 0.5 AND MOD(V_MANTIDO, 2) = 1) THEN
      V_MANTIDO := V_MANTIDO + 1;
    END IF;
    RETURN SIGN(V_VALOR) * V_MANTIDO / V_FATOR;
  END;
END;
$$

DELIMITER ;

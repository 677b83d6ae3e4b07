-- PCK_FINANCEIRO: the ERP's financial package (due dates).
-- This is the package's one script: a second CREATE OR REPLACE PACKAGE would
-- drop every routine declared here, so each subject that needs a routine of
-- PCK_FINANCEIRO adds it to the package below, adds a package body (MariaDB accepts
-- an empty package but not an empty body), and lists the routine's arguments
-- in ALL_ARGUMENTS at the end of this script.

DELIMITER $$

CREATE OR REPLACE PACKAGE PCK_FINANCEIRO AS
END;
$$

DELIMITER ;

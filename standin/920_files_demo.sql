-- Demo rows: where pictures go, and the owners of uploaded pictures and
-- attachments (suppliers with their entries, bills, collections and services,
-- the LGPD document). Rows that other subjects may also bring are inserted
-- only when missing.

INSERT IGNORE INTO PARAMETRO (CHAVE, DS_PARAMETRO, VALOR, VALOR_LONGO) VALUES
  ('CAMINHO_DADOS_CLIENTE', 'Pasta dos documentos de clientes e fornecedores', '/srv/vornsync/dados/', NULL),
  ('CAMINHO_FOTO_OPERADOR', 'Pasta das fotos dos operadores', '/srv/vornsync/operadores', NULL),
  ('CAMINHO_IMAGEM_PRODUTO', 'Pasta das imagens de produtos', '/srv/vornsync/produtos', NULL);

INSERT IGNORE INTO FORNECEDOR (CD_FORNECEDOR, NO_FORNECEDOR) VALUES
  (345, 'Transportes Exemplo Ltda'), (346, 'Reciclagem Exemplo Ltda');
INSERT IGNORE INTO ENTRADA_ESTOQUE (NR_ENTRADA, CD_FORNECEDOR, AOENCERRAMENTO, AO_CANCELADO) VALUES
  (5001, 345, 'N', 'N'), (5002, NULL, 'N', 'N');
INSERT IGNORE INTO CONTAS_PAGAR (NR_CONTA, CD_FORNECEDOR) VALUES (7001, 345);
INSERT IGNORE INTO COLETA (CD_COLETA) VALUES (8001);
INSERT INTO FORNECEDOR_COLETA (CD_COLETA, CD_FORNECEDOR) VALUES (8001, 346);
INSERT IGNORE INTO SERVICO_TERCEIRO (CD_SERVICO_TER, DS_SERVICO_TER) VALUES (12, 'Frete terceirizado');
INSERT INTO FORNECEDOR_SERV_TERCEIRO (CD_SERVICO_TER, CD_FORNECEDOR) VALUES (12, 345);
INSERT IGNORE INTO DOCUMENTO_CADASTRO_CLIENTE (NREG, DS_DOCUMENTO) VALUES (1, 'Termo de consentimento LGPD');

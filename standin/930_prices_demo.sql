-- Demo rows for prices, stock and commercial terms of Ana (operator 1: no
-- supervision, category 1, default company 1, warehouse 10) and Carla
-- (operator 3: supervisor of level 9, category 1). Dates count from the day
-- the stand-in was loaded.

INSERT IGNORE INTO PARAMETRO (CHAVE, DS_PARAMETRO, VALOR, VALOR_LONGO) VALUES
  ('AO_UTILIZA_TABELA_PRECO', 'Utiliza tabelas de preço no aplicativo', 'S', NULL);

-- Price tables of category 1: 1 has no end date; 2 has no supervision flag
-- (a plain operator sees it) and AO_NFISCAL 'SIM'; 3 and 4 are supervision
-- tables of level 2 and of no level (Carla sees both, Ana neither); 5 ended
-- yesterday, 6 starts tomorrow, 7 is not for invoices, 8 has no group: none
-- of these four is sent. 9 belongs to category 2.
INSERT INTO V_TABELA_PRECOS (CD_TABELA_ITEM, CD_TABELA_VENDAS, AO_VL_CUSTO, LUCRO_PRODUTO, NREG_ITENS, CD_GRUPO,
                             CD_CATEGORIA, SUPERVISAO, NIVEL_APROVACAO, COR, VIGENCIA_INI, VIGENCIA_FIM,
                             AO_NFISCAL) VALUES
  (1, 1, 'N', 30, 11, 10, 1, 'N', NULL, 'VERDE', CURDATE() - INTERVAL 30 DAY, NULL, 'S'),
  (2, 1, 'N', 25.5, 12, 20, 1, NULL, NULL, 'AZUL', CURDATE() - INTERVAL 30 DAY, CURDATE() + INTERVAL 30 DAY, 'SIM'),
  (3, 2, 'S', 10, 13, 10, 1, 'S', 2, 'AMARELO', CURDATE() - INTERVAL 30 DAY, NULL, 'S'),
  (4, 2, 'S', 5, 14, 20, 1, 'S', NULL, 'LARANJA', CURDATE() - INTERVAL 30 DAY, NULL, 'S'),
  (5, 3, 'N', 20, 15, 10, 1, 'N', NULL, 'CINZA', CURDATE() - INTERVAL 60 DAY, CURDATE() - INTERVAL 1 DAY, 'S'),
  (6, 3, 'N', 20, 16, 10, 1, 'N', NULL, 'ROXO', CURDATE() + INTERVAL 1 DAY, NULL, 'S'),
  (7, 4, 'N', 15, 17, 10, 1, 'N', NULL, 'BRANCO', CURDATE() - INTERVAL 30 DAY, NULL, 'N'),
  (8, 4, 'N', 15, 18, NULL, 1, 'N', NULL, 'PRETO', CURDATE() - INTERVAL 30 DAY, NULL, 'S'),
  (9, 5, 'N', 40, 19, 10, 2, 'N', NULL, 'VERMELHO', CURDATE() - INTERVAL 30 DAY, NULL, 'S');

-- Quantity tiers: water (1001, cost 1,10, margin 100 %) from 1, 10 and 50
-- units, the last one a discount on the margin; juice (1002) has no cost, so
-- its tier has no price; detergent (1005) is not in Ana's groups. Coffee
-- (1007, cost 12,00, margin 25 %: 15,00) from 1 and 6 packs and sugar (1008,
-- cost 18,00, margin 20 %: 21,60) from 1 and 10 sacks are what Ana's demo
-- order (scripts/demo-day sales) sells.
UPDATE PRODUTO SET PC_MARGEM = 100 WHERE CD_PRODUTO = 1001;
UPDATE PRODUTO SET PC_MARGEM = 40 WHERE CD_PRODUTO IN (1002, 1005);
UPDATE PRODUTO SET PC_MARGEM = 25 WHERE CD_PRODUTO = 1007;
UPDATE PRODUTO SET PC_MARGEM = 20 WHERE CD_PRODUTO = 1008;
INSERT INTO PRODUTO_ESCALONADO (NREG, CD_PRODUTO, QUANTIDADE, TIPO_DESCONTO, VL_PERCENTUAL, ID) VALUES
  (1, 1001, 1, 'V', 0, NULL),
  (2, 1001, 10, 'V', 10, NULL),
  (3, 1001, 50, 'M', 50, 1),
  (4, 1002, 1, 'V', 5, NULL),
  (5, 1005, 12, 'V', 5, NULL),
  (6, 1007, 1, 'V', 0, NULL),
  (7, 1007, 6, 'V', 5, NULL),
  (8, 1008, 1, 'V', 0, NULL),
  (9, 1008, 10, 'V', 4, NULL);

-- Payment forms for company 1: 11 and 12 with their types for everybody, 13
-- expired yesterday, 14 only with a type of company 2. Customer 1001 has form
-- 14 set apart with a type of company 1; the final consumer 9999 (not linked
-- to Ana) has form 11 without a type; Bruno's 2001 has form 12. Each form has
-- its entry days and installments, which the due dates of an order need.
INSERT INTO FORMAS_DE_PAGAMENTO (CD_FORMA_PAGTO, DESCRICAO, DT_VENCIMENTO, ENTRADA, NR_PARCELAS,
                                 DIAS_INTERVALO) VALUES
  (11, 'BOLETO 28 DIAS', NULL, 28, 1, 0),
  (12, 'CARTAO DE CREDITO', CURDATE() + INTERVAL 10 DAY, 30, 1, 0),
  (13, 'CHEQUE PRE-DATADO', CURDATE() - INTERVAL 1 DAY, 30, 2, 30),
  (14, 'DEPOSITO EM CONTA', NULL, 0, 1, 0);
INSERT INTO TIPO_DE_PAGAMENTO (CD_TIPO_PAGTO, DS_TIPO_PAGTO, ID) VALUES
  (11, 'BANCO', 1), (12, 'CARTEIRA', 1), (13, 'FILIAL', 2);
INSERT INTO FORMAS_DE_PAGAMENTO_TIPO (CD_FORMA_PAGTO, CD_TIPO_PAGTO) VALUES
  (11, 11), (12, 12), (13, 11), (14, 13);
INSERT INTO CLIENTE_FORMA_PAGTO_RECUSADO (CD_CLIENTE, CD_FORMA_PAGTO, AO_OPERACAO_FORMA_PAGTO) VALUES
  (1001, 14, 'S'), (9999, 11, 'N'), (2001, 12, 'S');
INSERT INTO TIPO_PAGTO_CLIENTE (CD_CLIENTE, CD_FORMA_PAGTO, CD_TIPO_PAGTO) VALUES (1001, 14, 12);

-- Contracts. Customer 1001's contract 1 has no end date and one item of each
-- kind, plus an inactive product (1006, not sent) and a product the
-- catalogue no longer has (1099, sent, without a value); 1002's contract 2
-- starts tomorrow and 1003's contract 3 ended yesterday. The standard
-- contract 1 is assigned to 1004, 1005 and the final consumer 9999, which is
-- not linked to Ana and so gets no contract rows.
INSERT IGNORE INTO PRODUTO (CD_PRODUTO, CD_PRODUTO_ORIGINAL, NO_PRODUTO, CD_GRUPO, ATIVO, AO_ENVIA_MOBILE) VALUES
  (1006, 'REFRI-2L', 'Refrigerante 2 l (fora de linha)', 10, 'N', 'S');
INSERT IGNORE INTO SERVICO (CD_SERVICO, DS_SERVICO, ATIVO) VALUES (103, 'Instalação antiga', 'N');
INSERT IGNORE INTO PLANO_CONTAS_PRODUTO (CD_PLANO_CONTAS_PRODUTO, DS_PLANO_CONTAS_PRODUTO) VALUES
  (3101, 'Bebidas'), (3102, 'Alimentos'), (3103, 'Limpeza');
INSERT INTO CONTRATO_CLIENTE (NREG, CD_CLIENTE, DATA_INI, DATA_FIM, AO_PERMITE_ALTERACAO_PED) VALUES
  (1, 1001, CURDATE() - INTERVAL 90 DAY, NULL, 'S'),
  (2, 1002, CURDATE() + INTERVAL 1 DAY, NULL, 'N'),
  (3, 1003, CURDATE() - INTERVAL 90 DAY, CURDATE() - INTERVAL 1 DAY, 'N');
INSERT INTO ITENS_CONTRATO_CLIENTE (NREG, CD_CONTRATO, TIPO_ITEM, CD_ITEM, FORMA_VL, VALOR) VALUES
  (1, 1, 'P', 1001, 'V', 2.1),
  (2, 1, 'P', 1006, 'V', 5),
  (3, 1, 'P', 1099, 'P', NULL),
  (4, 1, 'S', 101, 'V', 120),
  (5, 1, 'L', 3101, 'P', 5),
  (6, 1, 'G', 20, 'P', 3.5),
  (7, 2, 'P', 1001, 'V', 2),
  (8, 3, 'P', 1001, 'V', 1.9);
INSERT INTO CONTRATO_PADRAO (NREG, DATA_INI, DATA_FIM, AO_PERMITE_ALTERACAO_PED) VALUES
  (1, CURDATE() - INTERVAL 30 DAY, NULL, 'N');
INSERT INTO ITENS_CONTRATO_PADRAO (NREG, CD_CONTRATO, TIPO_ITEM, CD_ITEM, FORMA_VL, VALOR) VALUES
  (1, 1, 'P', 1003, 'V', 22.5),
  (2, 1, 'S', 103, 'V', 80);
UPDATE CLIENTE SET NREG_CONTRATO_PADRAO = 1 WHERE CD_CLIENTE IN (1004, 1005, 9999);

-- Reasons for cancelling an order (listed by name).
INSERT INTO MOTIVO_CANCELAMENTO_VENDA (CD_MOTIVO, DS_MOTIVO) VALUES
  (1, 'PRECO ACIMA DO COMBINADO'), (2, 'DESISTENCIA DO CLIENTE'), (3, 'ERRO DE DIGITACAO');

-- Demo rows: a small catalogue for operator 1 (Ana, warehouse 10): groups,
-- products with and without price, stock and minimum quantity, barcodes,
-- priced services and one product picture. Rice (1003) has no stock row in
-- her warehouse, so she does not get it; coffee (1007) and sugar (1008) are
-- the plain products her demo order sells. Rows that other subjects may also
-- bring are inserted only when missing.

UPDATE PARAMETROS SET CD_SEGURADORA_PARTICULAR = 1 WHERE CD_SEGURADORA_PARTICULAR IS NULL;

INSERT IGNORE INTO OPERADOR (CD_OPERADOR) VALUES (1);
UPDATE OPERADOR SET CD_ESTOQUE = 10 WHERE CD_OPERADOR = 1 AND CD_ESTOQUE IS NULL;

INSERT IGNORE INTO GRUPO (CD_GRUPO, DS_GRUPO) VALUES (10, 'Bebidas'), (20, 'Mercearia'), (30, 'Limpeza');
INSERT INTO GRUPO_MOBILE (CD_OPERADOR, CD_GRUPO) VALUES ('1', 10), ('1', 20);

INSERT IGNORE INTO PRODUTO (CD_PRODUTO, CD_PRODUTO_ORIGINAL, CODIGO_BARRA, NO_PRODUTO, VL_VENDA, CD_GRUPO,
                            QTD_MINIMA, AO_MULTIPLO_VENDA_MINIMA, VL_CUSTO, CD_PLANO_CONTAS_PRODUTO,
                            OBRIGA_OBSERVACAO_VENDA_MOBILE, ATIVO, AO_ENVIA_MOBILE) VALUES
  (1001, 'AG-500', '7891000100103', 'Água mineral 500 ml', 2.5, 10, 12, 'S', 1.1, 3101, 'N', 'S', 'S'),
  (1002, 'SUCO-1L', '7891000100202', 'Suco de uva 1 l', NULL, 10, NULL, 'N', NULL, 3101, 'N', 'S', 'S'),
  (1003, 'ARROZ-5', '7891000100301', 'Arroz tipo 1 5 kg', 24.9, 20, 1, 'N', 18.75, 3102, 'S', 'S', 'S'),
  (1004, 'FEIJAO-1', '7891000100400', 'Feijão carioca 1 kg', 8.49, 20, 1, 'N', 6.2, 3102, 'N', 'S', 'N'),
  (1005, 'DETERG', '7891000100509', 'Detergente 500 ml', 2.99, 30, 1, 'N', 1.5, 3103, 'N', 'S', 'S'),
  (1007, 'CAFE-500', '7891000100707', 'Café torrado e moído 500 g', 15, 20, 1, 'N', 12, 3102, 'N', 'S', 'S'),
  (1008, 'ACUCAR-5', '7891000100806', 'Açúcar cristal 5 kg', 21.6, 20, 1, 'N', 18, 3102, 'N', 'S', 'S');

INSERT INTO PRODUTO_ESTOQUE (CD_ESTOQUE, CD_PRODUTO, QTD_ESTOQUE) VALUES
  (10, 1001, 240), (10, 1002, -3), (10, 1004, 50), (10, 1005, 10), (10, 1007, 80), (10, 1008, 40);

INSERT INTO EMBALAGEM_PRODUTO (CD_PRODUTO, CODIGO_BARRA, QUANTIDADE) VALUES (1001, '17891000100100', 12);

-- Items of the demo goods-in entry 5001 (920_files_demo.sql), not yet counted.
INSERT INTO ITENS_ENTRADA_ESTOQUE (NR_ENTRADA, CD_PRODUTO, QTD_ESPELHO) VALUES (5001, 1001, -1), (5001, 1003, -1);

INSERT IGNORE INTO INDICE (CD_INDICE, DS_INDICE) VALUES (1, 'Consulta'), (2, 'Exame');
INSERT INTO SEGURADORA_INDICE (CD_SEGURADORA, CD_INDICE, VALOR) VALUES (1, 1, 150), (1, 2, 80.5);
INSERT IGNORE INTO SERVICO (CD_SERVICO, DS_SERVICO, CD_INDICE) VALUES
  (101, 'Consulta clínica', 1), (102, 'Retorno', 1), (201, 'Hemograma', 2);
INSERT INTO INDICE_MOBILE (CD_OPERADOR, CD_INDICE) VALUES ('1', 1), ('1', 2);

-- A picture row whose file the demo does not ship: the list sends the
-- product with an empty picture until a device uploads one.
INSERT IGNORE INTO IMAGEM_PRODUTO (NREG, CD_PRODUTO, CD_IMAGEM) VALUES
  (1, 1001, '/srv/vornsync/produtos/1_Produto_1001.jpg');

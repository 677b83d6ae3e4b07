-- Demo master data: the staff of the one demo company (company 1, VORN
-- Distribuidora de Materiais, with a branch as company 2), four mobile
-- modules, a sales representative with 120 customer rows to page through, a
-- second one with a handful of customers that show the edge cases, and the
-- final consumer.

INSERT IGNORE INTO PARAMETRO (CHAVE, DS_PARAMETRO, VALOR, VALOR_LONGO) VALUES
  ('COD_CLIENTE_CONSUMIDOR', 'Código do cliente consumidor final', '9999', NULL),
  ('TAB_PRECO_UTIL', 'Tabela de preço padrão', '1', NULL),
  ('AO_UTILIZA_GESTAO_AMBIENTAL', 'Utiliza gestão ambiental', 'N', NULL),
  ('QUANTIDADE_DIA_SINCRONISMO', 'Dias de validade do sincronismo', '5', NULL),
  ('AO_OBRIGA_DINAMICO_VENDA', 'Obriga os campos dinâmicos na venda', 'S', NULL),
  ('NOME_CAMPO_DINAMICO_1_VENDAS', 'Rótulo do campo dinâmico 1', 'Pedido do cliente', NULL),
  ('NOME_CAMPO_DINAMICO_2_VENDAS', 'Rótulo do campo dinâmico 2', 'Obra', NULL),
  ('QTD_PAGINACAO_PRODUTO_MOBILE', 'Produtos por página no aplicativo', '50', NULL),
  ('UTILIZA_VOLUME_LOGISTICA', 'Utiliza volumes na logística', 'S', NULL),
  ('PERMITE_LOGISTICA_PARCIAL', 'Permite entrega parcial', 'N', NULL);

-- The staff, one role each (standin/00_README.md keeps the roster):
--   1 Ana Vendedora        sales representative in the field: her day, from
--                          the downloads to a cancelled order, is what
--                          scripts/demo-day sales plays;
--   2 Bruno Representante  a second representative, without a default
--                          company, stock or payment forms (edge cases);
--   3 Carla Supervisora    supervisor (approval level 9): supervision price
--                          tables, the inventory module;
--   4 Diego Inativo        a former employee (inactive);
--   5 Elisa Escritório     back office, no mobile use;
--  19 Rita Representante   inside sales in the office: the documents, goals
--                          and bookings the named queries read (990);
--1201 Fábio Balcão         counter sales of building materials: the documents
--                          the order upload and recalculation tests send (942).
-- The drivers, collectors, stock counters, technicians and waiters join this
-- roster with their domains. Only 1 to 3 are active mobile users, so the
-- operator and module lists stay as the tests know them. Passwords are stored
-- as CRIPT leaves them with the ERP's key.
INSERT INTO OPERADOR (CD_OPERADOR, NO_OPERADOR, SENHA, SUPERVISAO, NIVEL_APROVACAO, CD_CATEGORIA,
                      AO_LIBERA_REL_COMISSAO, TAB_PRECO_UTIL, AO_MOBILE_ORDEM_SEQUENCIAL,
                      AO_MOBILE, AO_ATIVO) VALUES
  (1, 'Ana Vendedora', CRIPT('1234', 'KBNVOL-ZEUGA'), 'N', 1, 1, 'S', 3, 'N', 'S', 'S'),
  (2, 'Bruno Representante', CRIPT('senha2', 'KBNVOL-ZEUGA'), 'N', 2, 2, 'N', NULL, 'S', 'S', 'S'),
  (3, 'Carla Supervisora', CRIPT('abc''123', 'KBNVOL-ZEUGA'), 'S', 9, 1, 'S', 2, 'N', 'S', 'S'),
  (4, 'Diego Inativo', CRIPT('0000', 'KBNVOL-ZEUGA'), 'N', 1, 1, 'N', NULL, 'N', 'S', 'N'),
  (5, 'Elisa Escritório', CRIPT('0000', 'KBNVOL-ZEUGA'), 'N', 1, 1, 'N', NULL, 'N', 'N', 'S');
INSERT INTO OPERADOR (CD_OPERADOR, NO_OPERADOR, AO_MOBILE, AO_ATIVO) VALUES
  (19, 'Rita Representante', 'N', 'S'),
  (1201, 'Fábio Balcão', 'N', 'S');

-- Stocks: Ana's principal stock 10 is in her default company 1 (her stock 11
-- is not principal); Carla's principal stock 30 is in company 2, which is not
-- her default; Bruno has none. Fábio sells from the counter's stock 1201.
INSERT INTO ESTOQUE (CD_ESTOQUE, DS_ESTOQUE, ID) VALUES
  (10, 'Depósito central', 1), (11, 'Loja', 1), (30, 'Filial', 2), (1201, 'Depósito de pedidos', 1);
INSERT INTO OPERADOR_ESTOQUE (CD_OPERADOR, CD_ESTOQUE, AO_PRINCIPAL) VALUES
  (1, 11, 'N'), (1, 10, 'S'), (3, 30, 'S');
INSERT INTO OPERADOR_EMPRESA (CD_OPERADOR, ID, PADRAO) VALUES
  (1, 1, 'S'), (1, 2, 'N'), (3, 1, 'S'), (3, 2, 'N'), (19, 1, 'S');

INSERT INTO MODULO_MOBILE (CD_MODULO_MOBILE, DESCRICAO) VALUES
  (1, 'Vendas'), (2, 'Logística'), (3, 'Coleta'), (4, 'Inventário');
INSERT INTO OPERADOR_MODULO_MOBILE (CD_OPERADOR, CD_MODULO_MOBILE) VALUES
  (1, 1), (1, 2), (2, 1), (3, 4), (4, 1);

INSERT INTO CATEGORIA_COTACAO_ORCAMENTO (CD_CATEGORIA, DS_CATEGORIA) VALUES
  (1, 'Revenda'), (2, 'Consumo próprio');
INSERT INTO TIPO_DE_CLIENTE (TP_CLIENTE, DS_TIPO_CLIENTE, LIMITE_DESCONTO_PECAS) VALUES
  (1, 'Varejo', 5.5), (2, 'Atacado', NULL);
INSERT INTO TIPO_DE_ENDERECO (TP_ENDERECO, DS_ENDERECO) VALUES
  (1, 'Comercial'), (2, 'Entrega');

-- Ana's customers 1001 to 1120, each with a delivery address; 1120 is not
-- released for mobile use, so with the final consumer her list has 120 rows.
INSERT INTO CLIENTE (CD_CLIENTE, NO_CLIENTE, SOBRENOME, APELIDO, CPF, TELEFONE, CELULAR, EMAIL,
                     TAB_PRECO_UTIL, TP_CLIENTE)
WITH RECURSIVE N (I) AS (SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < 120)
SELECT 1000 + I, 'Cliente', 'Número ' || I, 'C' || I, LPAD(I, 11, '0'), '1130000000',
       '11990000000', 'cliente' || I || '@exemplo.com.br', 1, 1 + MOD(I, 2)
FROM N;
INSERT INTO CLIENTE_CATEGORIA_OPERADOR (CD_CATEGORIA, CD_OPERADOR, CD_CLIENTE, AO_MOBILE)
WITH RECURSIVE N (I) AS (SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < 120)
SELECT 1, 1, 1000 + I, CASE WHEN I = 120 THEN 'N' ELSE 'S' END FROM N;
INSERT INTO ENDERECO (NREG, CD_CLIENTE, DS_ENDERECO, NR_ENDERECO, BAIRRO, CEP, CIDADE, ESTADO,
                      PONTO_REF, TP_ENDERECO)
WITH RECURSIVE N (I) AS (SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < 120)
SELECT 10000 + I, 1000 + I, 'Rua das Flores', I, 'Centro', '01000-000', 'São Paulo', 'SP',
       NULL, 2
FROM N;

-- Bruno's customers: 2001 with two addresses (one without a number) and a
-- contact, 2002 with neither address nor contact, 2003 with a contact only.
-- He is also linked to the final consumer, which then appears twice.
INSERT INTO CLIENTE (CD_CLIENTE, NO_CLIENTE, SOBRENOME, APELIDO, CPF, TELEFONE, CELULAR, EMAIL,
                     TAB_PRECO_UTIL, TP_CLIENTE) VALUES
  (2001, 'Mercado', 'Bom Preço', 'Bom Preço', '12345678000199', '1133334444', NULL,
   'compras@bompreco.com.br', 2, 1),
  (2002, 'Oficina', 'Dois Irmãos', NULL, '98765432000111', NULL, NULL, NULL, NULL, 2),
  (2003, 'Padaria', 'Pão Quente', 'Pão Quente', NULL, '1122223333', NULL, NULL, 1, 1),
  (9999, 'CONSUMIDOR', 'FINAL', NULL, NULL, NULL, NULL, NULL, 1, 1);
INSERT INTO CLIENTE_CATEGORIA_OPERADOR (CD_CATEGORIA, CD_OPERADOR, CD_CLIENTE, AO_MOBILE) VALUES
  (2, 2, 2001, 'S'), (2, 2, 2002, 'S'), (1, 2, 2003, 'S'), (1, 2, 9999, 'S');
INSERT INTO ENDERECO (NREG, CD_CLIENTE, DS_ENDERECO, NR_ENDERECO, BAIRRO, CEP, CIDADE, ESTADO,
                      PONTO_REF, TP_ENDERECO) VALUES
  (20011, 2001, 'Avenida Brasil', '10', 'Jardim América', '01430-000', 'São Paulo', 'SP',
   'Em frente ao posto', 1),
  (20012, 2001, 'Travessa Sem Número', NULL, 'Vila Nova', '01431-000', 'São Paulo', 'SP',
   NULL, 2);
INSERT INTO CONTATO (NREG, CD_CLIENTE, NO_CONTATO, TELEFONE, RAMAL, EMAIL) VALUES
  (30011, 2001, 'Joana Compras', '1133334445', '21', 'joana@bompreco.com.br'),
  (30031, 2003, 'Pedro', '1122223334', NULL, NULL);

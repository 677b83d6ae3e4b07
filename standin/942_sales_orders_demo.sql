-- Demo rows for order uploads: operator 1201 (Fábio Balcão, counter sales
-- on the staff roster of 910) sells from warehouse 1201 of company 1; customers 12001-12003 (12003 is where the
-- upload tests send documents that must fail: no such customer is 12099);
-- products 12101-12105 with their tax rates, 12105 a composed kit of 12103
-- and 12104; services 12201-12202; payment forms 1201 (cash, one due date
-- today, no surcharge) and 1202 (three due dates 30 days apart from day 30,
-- 2.5 % surcharge); and three documents whose totals the recalculation
-- rebuilds: quotation 12901, counter sale 12902 and budget 12903.

INSERT INTO PARAMETRO (CHAVE, DS_PARAMETRO, VALOR, VALOR_LONGO) VALUES
  ('CD_STATUS_COTACAO_MOBILE', 'Status da cotação enviada pelo mobile como pedido', '3', NULL),
  ('CD_OPERADOR_MOBILE_AVISO', 'Operador avisado quando uma proposta vira pedido', '3', NULL);

-- The company of a new document is the one of the operator's warehouse.
-- Fábio is not flagged as a mobile user, so that the operator and module
-- lists keep the master-data demo's rows; the order upload does not look at
-- the flag.
UPDATE OPERADOR SET CD_ESTOQUE = 1201 WHERE CD_OPERADOR = 1201;

INSERT INTO CLIENTE (CD_CLIENTE, NO_CLIENTE, SOBRENOME) VALUES
  (12001, 'Construtora Horizonte', 'Ltda'),
  (12002, 'Marcenaria São José', 'ME'),
  (12003, 'Obra Residencial', 'Jardim das Flores');
INSERT INTO CLIENTE_CATEGORIA_OPERADOR (CD_CATEGORIA, CD_OPERADOR, CD_CLIENTE, AO_MOBILE) VALUES
  (1, 1201, 12001, 'S'), (1, 1201, 12002, 'S'), (1, 1201, 12003, 'S');

INSERT INTO PRODUTO (CD_PRODUTO, CD_PRODUTO_ORIGINAL, NO_PRODUTO, TIPO_COMPOSICAO, PESO, ALIQ_IPI, ALIQ_ICMS,
                     ALIQ_ICMS_SUB, ALIQ_PIS, ALIQ_COFINS, AO_ICMS_ZF, AO_PIS_ZF, AO_COFINS_ZF) VALUES
  (12101, 'TIJ-8F', 'Tijolo cerâmico 8 furos', 'N', 2.5, 0, 18, 0, 1.65, 7.6, 'N', 'N', 'N'),
  (12102, 'TINTA-18', 'Tinta acrílica branca 18 L', 'N', 20, 5, 18, 10, 1.65, 7.6, 'N', 'N', 'N'),
  (12103, 'PIA-INOX', 'Pia de inox 1,20 m', 'N', 8, 10, 12, 0, 1.65, 7.6, 'S', 'N', 'N'),
  (12104, 'TORN-PIA', 'Torneira para pia', 'N', 1, 10, 18, 5, 1.65, 7.6, 'N', 'N', 'N'),
  (12105, 'KIT-COZ', 'Kit cozinha: pia e torneira', 'C', 9, 0, 0, 0, 0, 0, 'N', 'N', 'N');
INSERT INTO PRODUTO_COMPOSICAO (CD_PRODUTO, CD_PRODUTO_COMPONENTE, QTD, PERC_RATEIO) VALUES
  (12105, 12103, 1, 70),
  (12105, 12104, 1, 30);

INSERT INTO SERVICO (CD_SERVICO, DS_SERVICO, ALIQ_ISS) VALUES
  (12201, 'Entrega e descarga', 5),
  (12202, 'Montagem', 2);

INSERT INTO FORMAS_DE_PAGAMENTO (CD_FORMA_PAGTO, DESCRICAO, ENTRADA, PERC_ACRESCIMO, NR_PARCELAS, DIAS_INTERVALO) VALUES
  (1201, 'À vista', 0, 0, 1, 0),
  (1202, '30/60/90 com acréscimo', 30, 2.5, 3, 30);

-- Quotation 12901: freight 50 with collection type 'C' (counts −50), header
-- discount 5; a piece with surcharge and discount, a piece priced by
-- VL_INFO_AGENCIAMENTO, an ICMS-ZF piece, the composed kit with its
-- components, a rejected piece; two services (one rejected).
INSERT INTO COTACAO (CD_COTACAO, ID, CD_CLIENTE, DT_COTACAO, CD_FORMA_PAGTO, CD_TIPO_PAGTO, VL_FRETE,
                     TIPO_COLETA_REC, DESCONTO, AO_CANCELADO, AOENCERRAMENTO) VALUES
  (12901, 1, 12001, TO_DATE('02/05/2024', 'DD/MM/YYYY'), 1202, 1, 50, 'C', 5, 'N', 'N');
INSERT INTO PECAS_COTACAO (NREG, CD_COTACAO, CD_SEQUENCIA, CD_PRODUTO, QUANTIDADE, VL_UNITARIO,
                           VL_INFO_AGENCIAMENTO, VL_DESCONTO, VL_ACRESCIMO, VL_AGENCIAMENTO, PESO_TOTAL,
                           VL_ICMS_SUB, VL_ICMS_SUB_POBR, VL_ICMS_SUB_RET_POBR, VL_IPI, VL_ICMS, VL_PIS, VL_COFINS,
                           AO_ICMS_ZF, AO_PIS_ZF, AO_COFINS_ZF, ITEM_REJEITADO) VALUES
  (1290101, 12901, 1, 12102, 3, 100.555, NULL, 10.00, 7.54, 0, 60, 30.17, 1.00, 0.50, 15.09, 54.30, 4.98, 22.93,
   'N', 'N', 'N', 'N'),
  (1290102, 12901, 2, 12101, 1000, 0.80, 0.85, 0, 0, 25.00, 2500, 0, 0, 0, 0, 153.00, 14.03, 64.60,
   'N', 'S', 'N', 'N'),
  (1290103, 12901, 3, 12103, 1, 2.675, NULL, 0, 0, 0, 8, 0, 0, 0, 0.27, 0.32, 0.04, 0.20,
   'S', 'N', 'N', 'N'),
  (1290104, 12901, 4, 12105, 2, 400, NULL, 0, 0, 0, 18, 99.99, 0, 0, 99.99, 99.99, 0, 0,
   'S', 'N', 'N', 'N'),
  (1290105, 12901, 5, 12101, 50, 0.80, NULL, 0, 0, 0, 125, 0, 0, 0, 0, 7.20, 0.66, 3.04,
   'N', 'N', 'N', 'S');
INSERT INTO ITENS_VENDA_COMPOSTO (NREG, NREG_PECAS, TIPO_VENDA, CD_PRODUTO, QTD, QTD_TOTAL, PERC_RATEIO,
                                  VL_ICMS_SUB, VL_ICMS_SUB_POBR, VL_ICMS_SUB_RET_POBR, VL_IPI, VL_ICMS, VL_PIS,
                                  VL_COFINS) VALUES
  (129010401, 1290104, 'COT', 12103, 1, 2, 70, 0, 0, 0, 56.00, 67.20, 9.24, 42.56),
  (129010402, 1290104, 'COT', 12104, 1, 2, 30, 12.00, 0, 0, 24.00, 43.20, 3.96, 18.24);
INSERT INTO SERVICOS_COTACAO (NREG, CD_COTACAO, CD_SERVICO, QUANTIDADE, VL_UNITARIO, VL_TOTAL, VL_DESCONTO,
                              VL_ACRESCIMO, ITEM_REJEITADO) VALUES
  (1290151, 12901, 12201, 1, 120, 120.00, 20.00, 3.00, 'N'),
  (1290152, 12901, 12202, 1, 80, 80.00, 0, 2.00, 'S');

-- Counter sale 12902: freight 15 as stored; a piece with surcharge and
-- discount and the composed kit.
INSERT INTO VENDAS_BALCAO (NR_VENDA, ID, CD_CLIENTE, DT_VENDA, CD_FORMA_PAGTO, CD_TIPO_PAGTO, VL_FRETE, DESCONTO,
                           AO_CANCELADO, AOENCERRAMENTO) VALUES
  (12902, 1, 12002, TO_DATE('03/05/2024', 'DD/MM/YYYY'), 1201, 2, 15, 1.5, 'N', 'N');
INSERT INTO ITENS_VENDA_BALCAO (NREG, NR_VENDA, CD_SEQUENCIA, CD_PRODUTO, QTD_PRODUTO, VL_UNITARIO,
                                VL_INFO_AGENCIAMENTO, VL_DESCONTO, VL_ACRESCIMO, PESO_TOTAL, VL_ICMS_SUB,
                                VL_ICMS_SUB_POBR, VL_ICMS_SUB_RET_POBR, VL_IPI, VL_ICMS, VL_PIS, VL_COFINS,
                                AO_ICMS_ZF, AO_PIS_ZF, AO_COFINS_ZF, ITEM_REJEITADO) VALUES
  (1290201, 12902, 1, 12102, 2, 100.555, 110, 4.00, 5.03, 40, 20.11, 0, 0, 10.06, 36.20, 3.32, 15.29,
   'N', 'N', 'N', 'N'),
  (1290202, 12902, 2, 12105, 1, 400, NULL, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 'N', 'N', 'N', 'N');
INSERT INTO ITENS_VENDA_COMPOSTO (NREG, NREG_PECAS, TIPO_VENDA, CD_PRODUTO, QTD, QTD_TOTAL, PERC_RATEIO,
                                  VL_ICMS_SUB, VL_IPI, VL_ICMS, VL_PIS, VL_COFINS) VALUES
  (129020201, 1290202, 'VB', 12103, 1, 1, 70, 0, 28.00, 33.60, 4.62, 21.28),
  (129020202, 1290202, 'VB', 12104, 1, 1, 30, 6.00, 12.00, 21.60, 1.98, 9.12);

-- Budget 12903: freight stored as −50 (no sign rule for budgets), the kit
-- (its components as 'ORC') and one service.
INSERT INTO ORCAMENTO (CD_ORCAMENTO, ID, CD_CLIENTE, DT_ORCAMENTO, CD_FORMA_PAGTO, CD_TIPO_PAGTO, VL_FRETE,
                       DESCONTO, AO_CANCELADO, AOENCERRAMENTO) VALUES
  (12903, 1, 12003, TO_DATE('04/05/2024', 'DD/MM/YYYY'), 1201, 1, -50, 0, 'N', 'N');
INSERT INTO PECAS_ORCAMENTO (NREG, CD_ORCAMENTO, CD_SEQUENCIA, CD_PRODUTO, QUANTIDADE, VL_UNITARIO,
                             VL_INFO_AGENCIAMENTO, VL_DESCONTO, VL_ACRESCIMO, PESO_TOTAL, VL_ICMS_SUB, VL_IPI,
                             VL_ICMS, VL_PIS, VL_COFINS, AO_ICMS_ZF, AO_PIS_ZF, AO_COFINS_ZF, ITEM_REJEITADO) VALUES
  (1290301, 12903, 1, 12105, 1, 400, NULL, 2.50, 1.25, 9, 0, 0, 0, 0, 0, 'N', 'N', 'N', 'N');
INSERT INTO ITENS_VENDA_COMPOSTO (NREG, NREG_PECAS, TIPO_VENDA, CD_PRODUTO, QTD, QTD_TOTAL, PERC_RATEIO,
                                  VL_ICMS_SUB, VL_IPI, VL_ICMS, VL_PIS, VL_COFINS) VALUES
  (129030101, 1290301, 'ORC', 12103, 1, 1, 70, 0, 28.00, 33.60, 4.62, 21.28),
  (129030102, 1290301, 'ORC', 12104, 1, 1, 30, 6.00, 12.00, 21.60, 1.98, 9.12);
INSERT INTO SERVICOS_ORCAMENTO (NREG, CD_ORCAMENTO, CD_SERVICO, QUANTIDADE, VL_UNITARIO, VL_TOTAL, VL_DESCONTO,
                                VL_ACRESCIMO, ITEM_REJEITADO) VALUES
  (1290351, 12903, 12202, 2, 45, 90.00, 5.00, 1.80, 'N');

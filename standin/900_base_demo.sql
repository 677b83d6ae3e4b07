-- Demo rows: the basic parameters of the one demo company, VORN Distribuidora
-- de Materiais (company 1; its logo and address are in 940, its staff in 910).

INSERT INTO PARAMETROS (CD_EMPRESA, NR_CASAS_DECIMAIS, AO_CONTROLA_ESTOQUE, NM_EMPRESA)
VALUES (1, 2, 'S', 'VORN Distribuidora de Materiais Ltda');

INSERT INTO PARAMETRO (CHAVE, DS_PARAMETRO, VALOR, VALOR_LONGO) VALUES
  ('CAMINHO_IMAGEM', 'Pasta raiz das imagens enviadas pelos dispositivos', '/srv/vornsync/imagens', NULL),
  ('MASCARA_LOTE', 'Máscara do código de lote', 'S', NULL),
  ('AO_UTILIZA_INTEGRACAO_DURVO', 'Utiliza integração Durvo', 'N', NULL),
  ('AO_TIPO_CONTROLE_RESTAURANTE', 'Tipo de controle do restaurante (M = mesa, C = comanda)', 'M', NULL),
  ('CODIGO_DOCUMENTO_LGPD', 'Código do documento de consentimento LGPD', '1', NULL),
  ('TEXTO_LONGO_EXEMPLO', 'Parâmetro cujo valor longo prevalece', 'curto', 'valor longo do parâmetro');

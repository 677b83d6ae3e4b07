-- Demo rows: the company's basic parameters.

INSERT INTO PARAMETROS (CD_EMPRESA, NR_CASAS_DECIMAIS, AO_CONTROLA_ESTOQUE, NM_EMPRESA)
VALUES (1, 2, 'S', 'Distribuidora Exemplo Ltda');

INSERT INTO PARAMETRO (CHAVE, DS_PARAMETRO, VALOR, VALOR_LONGO) VALUES
  ('CAMINHO_IMAGEM', 'Pasta raiz das imagens enviadas pelos dispositivos', '/srv/vornsync/imagens', NULL),
  ('MASCARA_LOTE', 'Máscara do código de lote', 'S', NULL),
  ('AO_UTILIZA_INTEGRACAO_DURVO', 'Utiliza integração Durvo', 'N', NULL),
  ('AO_TIPO_CONTROLE_RESTAURANTE', 'Tipo de controle do restaurante (M = mesa, C = comanda)', 'M', NULL),
  ('CODIGO_DOCUMENTO_LGPD', 'Código do documento de consentimento LGPD', '1', NULL),
  ('TEXTO_LONGO_EXEMPLO', 'Parâmetro cujo valor longo prevalece', 'curto', 'valor longo do parâmetro');

import type { Dictionary } from "../../i18n/translate";

/** English texts of uploads, downloads and the shared image functions. */
export default {
  "Falha de rede ao enviar o arquivo para o bucket.": "Network failure while sending the file to the bucket.",
  "Upload rejeitado pelo bucket (HTTP {status}). Verifique credenciais/CORS do R2.":
    "Upload rejected by the bucket (HTTP {status}). Check the R2 credentials/CORS.",
  "Falha ao ler o arquivo.": "Failed to read the file.",
  "Este navegador não permite copiar imagens.": "This browser does not allow copying images.",
  "Não foi possível copiar a imagem.": "Could not copy the image.",
} satisfies Dictionary;

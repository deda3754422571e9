import type { Dictionary } from "../../i18n/translate";

/** Spanish texts of uploads, downloads and the shared image functions. */
export default {
  "Falha de rede ao enviar o arquivo para o bucket.": "Error de red al enviar el archivo al bucket.",
  "Upload rejeitado pelo bucket (HTTP {status}). Verifique credenciais/CORS do R2.":
    "Subida rechazada por el bucket (HTTP {status}). Verifique las credenciales/CORS de R2.",
  "Falha ao ler o arquivo.": "Error al leer el archivo.",
  "Este navegador não permite copiar imagens.": "Este navegador no permite copiar imágenes.",
  "Não foi possível copiar a imagem.": "No se pudo copiar la imagen.",
} satisfies Dictionary;

import type { Dictionary } from "../../../core/i18n/translate";

/** Spanish texts of the document model's read-only view. */
export default {
  "Documento vazio.": "Documento vacío.",
  "somente leitura (Notion)": "solo lectura (Notion)",
  "Bloco do Notion preservado em modo somente leitura": "Bloque de Notion conservado en modo de solo lectura",
  "Equação (Notion)": "Ecuación (Notion)",
  "Menção (Notion)": "Mención (Notion)",
  "Imagem": "Imagen",
  "(sem prévia disponível)": "(sin vista previa disponible)",
  "Vídeo": "Vídeo",
  "PDF": "PDF",
  "Áudio": "Audio",
  "Arquivo": "Archivo",
  "Bookmark": "Marcador",
  "Embed": "Insertado",
  "Link preview": "Vista previa del enlace",
  "Quebra de página": "Salto de página",
  "Página sem título": "Página sin título",
  "Sumário (gerado automaticamente)": "Índice (generado automáticamente)",
  "Trilha de navegação": "Ruta de navegación",
  "Página": "Página",
  "Banco de dados": "Base de datos",
  "Link p/ página": "Enlace a página",
  "Link p/ banco de dados": "Enlace a base de datos",
  "Link p/ comentário": "Enlace a comentario",
  "Bloco preservado sem render dedicado.": "Bloque conservado sin vista propia.",
} satisfies Dictionary;

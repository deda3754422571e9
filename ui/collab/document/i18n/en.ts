import type { Dictionary } from "../../../core/i18n/translate";

/** English texts of the document model's read-only view. */
export default {
  "Documento vazio.": "Empty document.",
  "somente leitura (Notion)": "read-only (Notion)",
  "Bloco do Notion preservado em modo somente leitura": "Notion block kept in read-only mode",
  "Equação (Notion)": "Equation (Notion)",
  "Menção (Notion)": "Mention (Notion)",
  "Imagem": "Image",
  "(sem prévia disponível)": "(no preview available)",
  "Vídeo": "Video",
  "PDF": "PDF",
  "Áudio": "Audio",
  "Arquivo": "File",
  "Bookmark": "Bookmark",
  "Embed": "Embed",
  "Link preview": "Link preview",
  "Quebra de página": "Page break",
  "Página sem título": "Untitled page",
  "Sumário (gerado automaticamente)": "Table of contents (generated automatically)",
  "Trilha de navegação": "Breadcrumb",
  "Página": "Page",
  "Banco de dados": "Database",
  "Link p/ página": "Link to page",
  "Link p/ banco de dados": "Link to database",
  "Link p/ comentário": "Link to comment",
  "Bloco preservado sem render dedicado.": "Block kept without a dedicated view.",
} satisfies Dictionary;

import type { Dictionary } from "../../../core/i18n/translate";

/** English texts of Docs: the page tree, the page view and the block editor. */
export default {
  "somente leitura": "read-only",
  "(classe {letter})": "(class {letter})",
  "Conteúdo preservado para round-trip fiel.": "Content kept for a faithful round trip.",
  "Clique para inserir uma equação em LaTeX": "Click to enter a LaTeX equation",
  "Marcador (bookmark)": "Bookmark",
  "Cole uma URL e tecle Enter…": "Paste a URL and press Enter…",
  "Incorporar (embed)": "Embed",
  "Cole a URL para incorporar e tecle Enter…": "Paste the URL to embed and press Enter…",
  "Abrir página": "Open page",
} satisfies Dictionary;

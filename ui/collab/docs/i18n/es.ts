import type { Dictionary } from "../../../core/i18n/translate";

/** Spanish texts of Docs: the page tree, the page view and the block editor. */
export default {
  "somente leitura": "solo lectura",
  "(classe {letter})": "(clase {letter})",
  "Conteúdo preservado para round-trip fiel.": "Contenido conservado para un viaje de ida y vuelta fiel.",
  "Clique para inserir uma equação em LaTeX": "Haz clic para escribir una ecuación en LaTeX",
  "Marcador (bookmark)": "Marcador (bookmark)",
  "Cole uma URL e tecle Enter…": "Pega una URL y pulsa Enter…",
  "Incorporar (embed)": "Incrustar (embed)",
  "Cole a URL para incorporar e tecle Enter…": "Pega la URL para incrustar y pulsa Enter…",
  "Abrir página": "Abrir página",
} satisfies Dictionary;

import type { Dictionary } from "../../../../core/i18n/translate";

/** English texts of the card's brand kit and source files. */
export default {
  "Sem brandkit cadastrado": "No brand kit yet",
  "O cliente {name} ainda não tem logos, cores ou fontes na biblioteca.": "The client {name} has no logos, colours or fonts in the library yet.",
  "⬇ Baixar": "⬇ Download",
  "Logos": "Logos",
  "Cores": "Colours",
  "Clique no swatch pra copiar o HEX.": "Click a swatch to copy its HEX.",
  "Fontes": "Fonts",
  "Fonte": "Font",
  "⬇ Baixar fonte": "⬇ Download font",
  "Padrões": "Patterns",
  "copiado!": "copied!",
  "Últimos editáveis": "Latest source files",
  "aprovados": "approved",
  "Reaproveite bases aprovadas pra acelerar.": "Reuse approved bases to go faster.",
  "Nenhum editável aprovado": "No approved source file",
  "Não há arquivos-fonte recentes para {name}.": "There are no recent source files for {name}.",
  "Baixar editável": "Download source file",
} satisfies Dictionary;

// The program's own slash-menu items, after the library's. Titles and descriptions are Portuguese
// source texts (translated where they are shown); aliases are what the typed text is matched with.

export type CustomSlashKey = "callout" | "equation" | "bookmark" | "embed" | "pageBreak" | "page";

export const CUSTOM_SLASH_GROUP = "Avançado";

export const CUSTOM_SLASH_ITEMS: readonly { key: CustomSlashKey; title: string; subtext: string; aliases: string[] }[] = [
  { key: "callout", title: "Aviso (callout)", subtext: "Bloco em destaque com ícone e fundo", aliases: ["callout", "aviso", "destaque", "nota", "dica"] },
  {
    key: "equation",
    title: "Equação (bloco)",
    subtext: "Expressão matemática em LaTeX",
    aliases: ["equacao", "equação", "latex", "matematica", "matemática", "formula", "fórmula"],
  },
  { key: "bookmark", title: "Marcador (bookmark)", subtext: "Cartão de link para uma URL", aliases: ["bookmark", "marcador", "favorito", "link"] },
  { key: "embed", title: "Incorporar (embed)", subtext: "Conteúdo incorporado de uma URL", aliases: ["embed", "incorporar", "iframe", "video", "vídeo"] },
  {
    key: "pageBreak",
    title: "Quebra de página",
    subtext: "Joga o conteúdo seguinte para a próxima folha (modo A4)",
    aliases: ["quebra", "quebra de pagina", "quebra de página", "pagebreak", "page break", "nova pagina", "nova página", "salto"],
  },
  {
    key: "page",
    title: "Página",
    subtext: "Cria uma subpágina e insere um link para ela",
    aliases: ["pagina", "página", "page", "subpagina", "subpágina", "link", "documento"],
  },
];

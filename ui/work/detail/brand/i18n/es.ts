import type { Dictionary } from "../../../../core/i18n/translate";

/** Spanish texts of the card's brand kit and source files. */
export default {
  "Sem brandkit cadastrado": "Sin brandkit registrado",
  "O cliente {name} ainda não tem logos, cores ou fontes na biblioteca.": "El cliente {name} aún no tiene logos, colores ni fuentes en la biblioteca.",
  "⬇ Baixar": "⬇ Descargar",
  "Logos": "Logos",
  "Cores": "Colores",
  "Clique no swatch pra copiar o HEX.": "Haz clic en la muestra para copiar el HEX.",
  "Fontes": "Fuentes",
  "Fonte": "Fuente",
  "⬇ Baixar fonte": "⬇ Descargar fuente",
  "Padrões": "Patrones",
  "copiado!": "¡copiado!",
  "Últimos editáveis": "Últimos editables",
  "aprovados": "aprobados",
  "Reaproveite bases aprovadas pra acelerar.": "Reutiliza bases aprobadas para acelerar.",
  "Nenhum editável aprovado": "Ningún editable aprobado",
  "Não há arquivos-fonte recentes para {name}.": "No hay archivos fuente recientes para {name}.",
  "Baixar editável": "Descargar editable",
} satisfies Dictionary;

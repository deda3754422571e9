import type { Dictionary } from "../../i18n/translate";

// Spanish texts of the presence bar and the live cursors.
export default {
  "Alguém": "Alguien",
  "{count} online": "{count} en línea",
  "{count} online: {names}": "{count} en línea: {names}",
  "+{n}": "+{n}",
} satisfies Dictionary;

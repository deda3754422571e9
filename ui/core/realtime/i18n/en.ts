import type { Dictionary } from "../../i18n/translate";

// English texts of the presence bar and the live cursors.
export default {
  "Alguém": "Someone",
  "{count} online": "{count} online",
  "{count} online: {names}": "{count} online: {names}",
  "+{n}": "+{n}",
} satisfies Dictionary;

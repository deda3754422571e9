import type { Dictionary } from "../../../../core/i18n/translate";

/** English texts of the card's comments. */
export default {
  "Converse com o cliente/equipe sobre este card.": "Talk with the client/team about this card.",
  "Pedido de alteração pelo cliente": "Change request from the client",
  "Mensagem… (use @ para mencionar)": "Message… (use @ to mention)",
  Mencionar: "Mention",
  Anexar: "Attach",
  Enviar: "Send",
} satisfies Dictionary;

import type { Dictionary } from "../../../../core/i18n/translate";

/** Spanish texts of the card's comments. */
export default {
  "Converse com o cliente/equipe sobre este card.": "Conversa con el cliente/equipo sobre esta tarjeta.",
  "Pedido de alteração pelo cliente": "Solicitud de cambio del cliente",
  "Mensagem… (use @ para mencionar)": "Mensaje… (usa @ para mencionar)",
  Mencionar: "Mencionar",
  Anexar: "Adjuntar",
  Enviar: "Enviar",
} satisfies Dictionary;

import { translate } from "../i18n/translate";

// The texts a failing request shows. Each is a Portuguese source text run through translate.

export function noConnectionMessage(apiBase: string): string {
  return translate("Sem conexão com a API ({base}). Verifique a internet e tente de novo.", { base: apiBase });
}

export function serverStartingMessage(): string {
  return translate("O servidor está reiniciando (plano grátis). Aguarde alguns segundos e tente de novo.");
}

export function unexpectedAnswerMessage(): string {
  return translate("Resposta inesperada do servidor. Recarregue a página (Ctrl+Shift+R) e tente novamente.");
}

export function sessionExpiredMessage(): string {
  return translate("Sua sessão expirou. Faça login novamente.");
}

/** The text of a failed answer: the server's `message` (a list is joined with ", "), else a fixed text with the status. */
export function failureMessage(status: number, body: unknown): string {
  const message = serverMessage(body);
  if (status >= 500) return `[${status}] ${message ?? translate("erro interno do servidor")}`;
  return message ?? translate("Erro {status}", { status });
}

function serverMessage(body: unknown): string | undefined {
  if (body === null || typeof body !== "object" || !("message" in body)) return undefined;
  const { message } = body as { message: unknown };
  if (Array.isArray(message)) return message.length ? message.map(String).join(", ") : undefined;
  if (typeof message === "string" && message !== "") return message;
  return undefined;
}

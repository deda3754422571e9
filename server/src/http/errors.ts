import type { Socket } from "node:net";
import type { FastifyError, FastifyReply } from "fastify";
import type { App } from "./app.ts";

/** A failure with the status and the text(s) the client shows. */
export class HttpError extends Error {
  constructor(
    readonly status: number,
    readonly messages: string | string[],
  ) {
    super(Array.isArray(messages) ? messages.join(", ") : messages);
  }
}

export const badRequest = (messages: string | string[]) => new HttpError(400, messages);
export const unauthorized = (message = "Sessão inválida ou expirada. Entre novamente.") => new HttpError(401, message);
export const forbidden = (message = "Você não tem permissão para isso.") => new HttpError(403, message);
export const notFound = (message = "Não encontrado.") => new HttpError(404, message);

// A unique index refused a row a concurrent request wrote first (PostgreSQL, SQLite).
const UNIQUE_VIOLATIONS = new Set(["23505", "SQLITE_CONSTRAINT_UNIQUE", "SQLITE_CONSTRAINT_PRIMARYKEY"]);

function isFastifyError(error: unknown): error is FastifyError {
  return error instanceof Error && typeof (error as FastifyError).code === "string";
}

/** Every failure leaves as `{ "message": … }` with its status; nothing else about the server leaks. */
export function installErrorHandling(app: App): void {
  app.setErrorHandler((error, request, reply) => {
    if (error instanceof HttpError) return reply.status(error.status).send({ message: error.messages });
    if (UNIQUE_VIOLATIONS.has((error as { code?: unknown }).code as string)) {
      return reply.status(409).send({ message: "Outra alteração chegou antes. Recarregue e tente novamente." });
    }
    if (isFastifyError(error)) {
      if (error.code === "FST_ERR_CTP_BODY_TOO_LARGE") {
        return reply.status(413).send({ message: "Corpo da requisição grande demais." });
      }
      if (error.code === "FST_ERR_CTP_INVALID_MEDIA_TYPE") {
        return reply.status(415).send({ message: "Envie o corpo como JSON (Content-Type: application/json)." });
      }
      const status = error.statusCode ?? 500;
      if (status >= 400 && status < 500) return reply.status(status).send({ message: "Requisição inválida." });
    }
    request.log.error(error);
    return reply.status(500).send({ message: "Erro interno do servidor." });
  });

  app.setNotFoundHandler((_request, reply) => reply.status(404).send({ message: "Rota não encontrada." }));
}

/**
 * Errors Fastify meets before any route runs (a malformed percent-encoding, a
 * parameter over the length limit): answered like every other error, never
 * with the framework's format and never echoing the address.
 */
export function frameworkErrors(error: FastifyError, _request: unknown, reply: FastifyReply): void {
  if (error.code === "FST_ERR_MAX_PARAM_LENGTH") {
    void reply.status(414).send({ message: "Endereço da requisição longo demais." });
    return;
  }
  void reply.status(400).send({ message: "Endereço da requisição inválido." });
}

const CLIENT_ERRORS: Record<string, [number, string]> = {
  HPE_HEADER_OVERFLOW: [431, "Cabeçalhos da requisição grandes demais."],
  ERR_HTTP_REQUEST_TIMEOUT: [408, "A requisição demorou demais."],
};

/** Requests Node refuses before Fastify sees them (huge headers, broken HTTP): the same `{ message }` answer. */
export function clientErrorHandler(error: Error & { code?: string }, socket: Socket): void {
  if (!socket.writable) return;
  const [status, message] = CLIENT_ERRORS[error.code ?? ""] ?? [400, "Requisição inválida."];
  const body = JSON.stringify({ message });
  const reason = status === 431 ? "Request Header Fields Too Large" : status === 408 ? "Request Timeout" : "Bad Request";
  socket.end(
    `HTTP/1.1 ${status} ${reason}\r\nConnection: close\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: ${Buffer.byteLength(body)}\r\n\r\n${body}`,
  );
}

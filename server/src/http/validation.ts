import type { FastifySchemaValidationError } from "fastify";
import { HttpError } from "./errors.ts";
import { TEXT_KEYWORD } from "./text.ts";

/**
 * Options for Fastify's JSON-schema validator. Nothing is changed silently:
 * an unknown field is an error (never dropped), and "42" is not a number.
 * `message` is our own keyword: the Portuguese text a field's failure shows.
 */
export const AJV_OPTIONS = {
  customOptions: {
    allErrors: true,
    removeAdditional: false as const,
    coerceTypes: false as const,
    useDefaults: true,
    verbose: true,
    keywords: ["message", TEXT_KEYWORD],
  },
};

interface AjvError extends FastifySchemaValidationError {
  parentSchema?: { message?: unknown };
}

function fieldOf(error: AjvError): string {
  const path = error.instancePath.split("/").filter(Boolean);
  return path.at(-1) ?? "";
}

function describe(error: AjvError, where: string): string | undefined {
  const own = error.parentSchema?.message;
  if (typeof own === "string" && !["required", "additionalProperties", "text"].includes(error.keyword)) return own;
  const field = fieldOf(error);
  const params = error.params as Record<string, unknown>;
  switch (error.keyword) {
    case "required":
      return `${String(params.missingProperty)} é obrigatório.`;
    case "additionalProperties":
      return `O campo ${String(params.additionalProperty)} não pode ser alterado.`;
    case "type":
      if (field === "") return where === "body" ? "O corpo da requisição deve ser um objeto JSON." : "Requisição inválida.";
      switch (params.type) {
        case "string":
          return `${field} deve ser um texto.`;
        case "boolean":
          return `${field} deve ser verdadeiro ou falso.`;
        case "integer":
          return `${field} deve ser um número inteiro.`;
        case "number":
          return `${field} deve ser um número.`;
        case "array":
          return `${field} deve ser uma lista.`;
        default:
          return `${field} tem um formato inválido.`;
      }
    case "maxLength":
      return `${field} deve ter no máximo ${String(params.limit)} caracteres.`;
    case "minLength":
      return params.limit === 1 ? `${field} é obrigatório.` : `${field} deve ter pelo menos ${String(params.limit)} caracteres.`;
    case "maxItems":
      return `${field} deve ter no máximo ${String(params.limit)} itens.`;
    case "text":
      return `${field} ${error.message ?? "tem um formato inválido."}`;
    default:
      return `${field || "A requisição"} tem um formato inválido.`;
  }
}

/**
 * Turns the validator's findings into the one error answer: `{ message }`
 * with one Portuguese text, or a list when several fields fail. A field that
 * fails an alternative (a nullable field, say) is reported once.
 */
export function schemaErrorFormatter(errors: FastifySchemaValidationError[], where: string): Error {
  const failedAlternatives = new Set(errors.filter((e) => e.keyword === "anyOf").map((e) => e.instancePath));
  const messages: string[] = [];
  for (const error of errors as AjvError[]) {
    if (failedAlternatives.has(error.instancePath) && error.keyword !== "anyOf") continue;
    const text = describe(error, where);
    if (text && !messages.includes(text)) messages.push(text);
  }
  return new HttpError(400, messages.length === 1 ? messages[0]! : messages.length ? messages : "Requisição inválida.");
}

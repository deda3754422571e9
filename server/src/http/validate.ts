import { badRequest } from "./errors.ts";

/** The JSON body as an object of fields, or a 400 when it is missing or not an object. */
export function bodyObject(body: unknown): Record<string, unknown> {
  if (body === null || typeof body !== "object" || Array.isArray(body)) {
    throw badRequest("O corpo da requisição deve ser um objeto JSON.");
  }
  return body as Record<string, unknown>;
}

/** Collects every problem of a body before answering, so the client sees them all at once. */
export class Problems {
  private readonly list: string[] = [];

  add(message: string): void {
    this.list.push(message);
  }

  text(fields: Record<string, unknown>, name: string, options: { required?: boolean; max: number }): string | undefined {
    const value = fields[name];
    if (value === undefined || value === null || value === "") {
      if (options.required) this.add(`${name} é obrigatório.`);
      return undefined;
    }
    if (typeof value !== "string") {
      this.add(`${name} deve ser um texto.`);
      return undefined;
    }
    if (value.length > options.max) {
      this.add(`${name} deve ter no máximo ${options.max} caracteres.`);
      return undefined;
    }
    return value;
  }

  /** Throws a 400 listing every problem, when there is any. */
  throwIfAny(): void {
    if (this.list.length) throw badRequest(this.list.length === 1 ? this.list[0]! : [...this.list]);
  }
}

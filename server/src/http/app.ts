import type { TypeBoxTypeProvider } from "@fastify/type-provider-typebox";
import type {
  FastifyBaseLogger,
  FastifyInstance,
  RawReplyDefaultExpression,
  RawRequestDefaultExpression,
  RawServerDefault,
} from "fastify";
import type { ServerContext } from "../context.ts";
import type { FamilySchema } from "../db/migrate.ts";

/** The Fastify instance every family registers on: request types come from the TypeBox schemas. */
export type App = FastifyInstance<
  RawServerDefault,
  RawRequestDefaultExpression,
  RawReplyDefaultExpression,
  FastifyBaseLogger,
  TypeBoxTypeProvider
>;

/** A resource family: its tables and demo rows (see FamilySchema) and its routes. */
export interface Family extends FamilySchema {
  routes(app: App, ctx: ServerContext): void;
}

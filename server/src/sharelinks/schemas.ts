import Type from "typebox";
import { Id } from "../http/schemas.ts";
import { Text } from "../http/text.ts";

export const ClientParams = Type.Object({ id: Id });

export const FeedShareBody = Type.Object(
  {
    expiresInDays: Type.Integer({ minimum: 1, maximum: 90, message: "A validade do link vai de 1 a 90 dias." }),
    // Kept as typed (no trimming of inner blanks): the client types it to open the link.
    password: Type.Optional(Text({ min: 1, max: 128, keepBlanks: true })),
    approvalDueAt: Type.Optional(Type.String({ pattern: "^\\d{4}-\\d{2}-\\d{2}$", message: "Informe a data como AAAA-MM-DD." })),
  },
  { additionalProperties: false },
);

export const EmptyBody = Type.Object({}, { additionalProperties: false });

export const TokenParams = Type.Object({ token: Type.String({ minLength: 1, maxLength: 200 }) });

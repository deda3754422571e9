import Type from "typebox";
import { Text } from "../http/text.ts";

// The roles an invite may give; ownership is never handed out by a link.
export const InviteBody = Type.Object({
  role: Type.Union([Type.Literal("MEMBER"), Type.Literal("DESIGNER"), Type.Literal("PUBLICITARIO"), Type.Literal("ADMIN")], {
    message: "role deve ser MEMBER, DESIGNER, PUBLICITARIO ou ADMIN.",
  }),
  email: Type.Optional(
    Type.Union([
      Type.String({ maxLength: 254, pattern: "^\\s*([^\\s@]+@[^\\s@]+\\.[^\\s@]+)?\\s*$", message: "email tem um formato inválido." }),
      Type.Null(),
    ]),
  ),
});

export const AcceptBody = Type.Object({
  token: Type.String({ minLength: 1, maxLength: 200 }),
  functionLabel: Type.Optional(Type.Union([Text({ max: 80 }), Type.Null()])),
});

export const TokenParams = Type.Object({ token: Type.String({ minLength: 1, maxLength: 200 }) });

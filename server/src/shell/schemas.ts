import Type from "typebox";
import { Text } from "../http/text.ts";

export const COMMENT_MAX = 2000;
export const ROLE_MAX = 60;

/** A review: 1 to 5 whole stars, a trimmed comment of 3 to 2000 characters, a function of at most 60. */
export const ReviewBody = Type.Object({
  workspaceId: Type.String({ minLength: 1, maxLength: 200 }),
  stars: Type.Integer({ minimum: 1, maximum: 5, message: "stars deve ser um número inteiro de 1 a 5." }),
  comment: Text({ min: 3, max: COMMENT_MAX, multiline: true }),
  role: Type.Optional(Type.Union([Text({ max: ROLE_MAX }), Type.Null()])),
});

export const PromptQuery = Type.Object({ workspaceId: Type.String({ minLength: 1, maxLength: 200 }) });

export const UserParams = Type.Object({ userId: Type.String({ minLength: 1, maxLength: 200 }) });

export const EmergencyControlBody = Type.Object({
  email: Type.String({ maxLength: 320 }),
  status: Type.Union([Type.Literal("ACTIVE"), Type.Literal("OFFLINE_EMERGENCY")], { message: "status inválido." }),
});

import Type from "typebox";
import { Id } from "../http/schemas.ts";
import { Text } from "../http/text.ts";

export const ItemParams = Type.Object({ id: Id });

export const ListQuery = Type.Object({ archived: Type.Optional(Type.Union([Type.Literal("1"), Type.Literal("0")])) });

const Channels = Type.Object(
  { email: Type.Optional(Type.Boolean()), windows: Type.Optional(Type.Boolean()), android: Type.Optional(Type.Boolean()) },
  { additionalProperties: false },
);

export const PrefsBody = Type.Object(
  { prefs: Type.Record(Type.String({ maxLength: 100 }), Channels, { maxProperties: 100 }) },
  { additionalProperties: false },
);

export const UnreadControlBody = Type.Object({
  email: Type.String({ maxLength: 320 }),
  count: Type.Integer({ minimum: 0, maximum: 500, message: "count deve ser um inteiro de 0 a 500." }),
});

export const ItemControlBody = Type.Object({
  email: Type.String({ maxLength: 320 }),
  body: Text({ min: 1, max: 500 }),
  title: Type.Optional(Text({ max: 200 })),
  type: Type.Optional(Type.String({ minLength: 1, maxLength: 100 })),
  workspaceId: Type.Optional(Id),
  ctaUrl: Type.Optional(Type.String({ maxLength: 500 })),
});

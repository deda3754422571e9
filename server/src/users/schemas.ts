import Type from "typebox";
import { Clearable, Colour, IMAGE_DATA_PATTERN, Nullable, WebAddress } from "../http/schemas.ts";

export const AvatarAddress = Type.String({
  pattern: `^(https?://\\S+|${IMAGE_DATA_PATTERN.slice(1, -1)})$`,
  maxLength: 700_000,
  message: "avatarUrl deve ser um endereço http(s) ou uma imagem PNG, JPEG, WebP ou GIF em data URL.",
});

/** The fields a user may change on their own profile; anything else is refused. */
export const ProfileChangesBody = Type.Object(
  {
    name: Type.Optional(Type.String({ minLength: 1, maxLength: 120 })),
    avatarUrl: Type.Optional(Clearable(AvatarAddress)),
    bio: Type.Optional(Nullable(Type.String({ maxLength: 2000 }))),
    areas: Type.Optional(
      Type.Array(Type.String({ minLength: 1, maxLength: 60 }), {
        maxItems: 20,
        message: "areas deve ser uma lista de até 20 textos de até 60 caracteres.",
      }),
    ),
    portfolioUrl: Type.Optional(Clearable(WebAddress)),
    cursorColor: Type.Optional(Clearable(Colour)),
  },
  { additionalProperties: false },
);
export type ProfileChangesBody = Type.Static<typeof ProfileChangesBody>;

import Type from "typebox";
import { Text } from "../http/text.ts";
import { Clearable, Colour, IMAGE_DATA_PATTERN, Nullable, WebAddress } from "../http/schemas.ts";

export const AvatarAddress = Type.String({
  pattern: `^(https?://\\S+|${IMAGE_DATA_PATTERN.slice(1, -1)})$`,
  maxLength: 700_000,
  message: "avatarUrl deve ser um endereço http(s) ou uma imagem PNG, JPEG, WebP ou GIF em data URL.",
});

/** The fields a user may change on their own profile; anything else is refused. */
export const ProfileChangesBody = Type.Object(
  {
    name: Type.Optional(Text({ min: 1, max: 120 })),
    avatarUrl: Type.Optional(Clearable(AvatarAddress)),
    bio: Type.Optional(Nullable(Text({ max: 2000, multiline: true }))),
    areas: Type.Optional(
      Type.Array(Text({ min: 1, max: 60 }), {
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

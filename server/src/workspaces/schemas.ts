import Type from "typebox";
import { Text } from "../http/text.ts";
import { Clearable, Colour, IMAGE_DATA_PATTERN, Nullable } from "../http/schemas.ts";
import { NAME_MAX } from "./names.ts";

/** About 2 MB of image once base64 is decoded. */
export const LOGO_MAX_CHARS = 2_800_000;

/** Names are checked for length again after blanks are collapsed (see workspaceName). */
const Name = Text({ min: 1, max: NAME_MAX + 200 });

export const CreateWorkspaceBody = Type.Object({
  name: Name,
  kind: Type.Union([Type.Literal("AGENCY"), Type.Literal("FREELANCER")], { message: "kind deve ser AGENCY ou FREELANCER." }),
  // A gated sign-up's invite; this server has no gated sign-up, so the token is only checked for shape.
  signupInviteToken: Type.Optional(Nullable(Type.String({ maxLength: 200 }))),
});

const Domain = Type.String({
  maxLength: 253,
  pattern: "^\\s*([a-zA-Z0-9]([a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?\\.)+[a-zA-Z]{2,63}\\s*$",
  message: "customDomain tem um formato inválido.",
});

export const WorkspaceChangesBody = Type.Object(
  {
    name: Type.Optional(Name),
    themePrimaryColor: Type.Optional(Clearable(Colour)),
    customDomain: Type.Optional(Clearable(Domain)),
    whiteLabelEnabled: Type.Optional(Type.Boolean()),
    designersSeeOnlyAssignedTasks: Type.Optional(Type.Boolean()),
  },
  { additionalProperties: false },
);

export const LogoBody = Type.Object({
  themeLogoUrl: Nullable(
    Type.String({
      maxLength: LOGO_MAX_CHARS,
      pattern: IMAGE_DATA_PATTERN,
      message: "themeLogoUrl deve ser uma imagem PNG, JPEG, WebP ou GIF em data URL.",
    }),
  ),
});

/** The name the user typed to confirm a deletion or a departure. */
export const ConfirmBody = Type.Object({ confirm: Text({ min: 1, max: NAME_MAX + 200, keepBlanks: true }) });

export const MemberChangesBody = Type.Object({ canConfirmDisputes: Type.Boolean() }, { additionalProperties: false });

export const CheckNameQuery = Type.Object({ name: Type.Optional(Text({ max: NAME_MAX + 200 })) });

export const MemberParams = Type.Object({ id: Type.String({ minLength: 1, maxLength: 200 }), memberId: Type.String({ minLength: 1, maxLength: 200 }) });
export const RequestParams = Type.Object({ id: Type.String({ minLength: 1, maxLength: 200 }), requestId: Type.String({ minLength: 1, maxLength: 200 }) });
export const SlugParams = Type.Object({ slug: Type.String({ minLength: 1, maxLength: 200 }) });

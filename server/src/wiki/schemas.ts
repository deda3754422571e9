import Type from "typebox";
import { Id, IMAGE_DATA_PATTERN, Nullable } from "../http/schemas.ts";
import { Text } from "../http/text.ts";

/** Largest stored document (each of `content` and `canonicalContent`), in characters of JSON. */
export const DOCUMENT_MAX_CHARS = 5_000_000;
/** Largest page style record, in characters of JSON. */
export const SETTINGS_MAX_CHARS = 20_000;
/** An inline cover picture: 3 MiB of image once base64 is decoded, plus its prefix. */
export const COVER_DATA_MAX_CHARS = 4_194_400;
/** Body limit of the page routes: two documents and a cover, so the size checks can answer in words. */
export const PAGE_BODY_LIMIT = 2 * DOCUMENT_MAX_CHARS + COVER_DATA_MAX_CHARS + 64 * 1024;

export const DOCUMENT_TOO_LARGE = "O conteúdo da página passou do limite de 5 MB. Divida o texto em subpáginas ou use imagens por link.";
export const SETTINGS_TOO_LARGE = "As configurações da página são grandes demais.";

const Title = Text({ min: 1, max: 200 });
// One emoji (a few code points with joiners and selectors).
const Icon = Nullable(Type.String({ minLength: 1, maxLength: 16, message: "O ícone deve ser um emoji." }));

const Cover = Nullable(
  Type.Union(
    [
      Type.Object(
        {
          type: Type.Literal("gradient"),
          value: Type.String({ minLength: 1, maxLength: 40, pattern: "^[a-z0-9-]+$" }),
          position: Type.Optional(Type.Number({ minimum: 0, maximum: 100 })),
        },
        { additionalProperties: false },
      ),
      Type.Object(
        {
          type: Type.Literal("image"),
          value: Type.Union([
            Type.String({ pattern: "^https?://\\S+$", maxLength: 2000 }),
            Type.String({ pattern: IMAGE_DATA_PATTERN, maxLength: COVER_DATA_MAX_CHARS }),
          ]),
          position: Type.Optional(Type.Number({ minimum: 0, maximum: 100 })),
        },
        { additionalProperties: false },
      ),
    ],
    { message: "A capa deve ser um gradiente da galeria, um endereço http(s) ou uma imagem PNG, JPEG, WebP ou GIF de até 3 MB." },
  ),
);

/** Stored documents: lists whose entries keep every key they have. */
const Document = Type.Array(Type.Unknown(), { message: "O conteúdo deve ser uma lista de blocos." });
const Settings = Nullable(Type.Record(Type.String(), Type.Unknown(), { message: "settings deve ser um objeto." }));

export const PageParams = Type.Object({ id: Id, pageId: Id });

export const CreatePageBody = Type.Object(
  {
    title: Title,
    parentId: Type.Optional(Nullable(Id)),
    settings: Type.Optional(Settings),
  },
  { additionalProperties: false },
);

export const PageChangesBody = Type.Object(
  {
    title: Type.Optional(Title),
    icon: Type.Optional(Icon),
    cover: Type.Optional(Cover),
    settings: Type.Optional(Settings),
    content: Type.Optional(Nullable(Document)),
    canonicalContent: Type.Optional(Nullable(Document)),
    parentId: Type.Optional(Nullable(Id)),
    sortOrder: Type.Optional(Type.Number({ minimum: -1e12, maximum: 1e12 })),
  },
  { additionalProperties: false },
);

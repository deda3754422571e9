import Type from "typebox";
import { Id } from "../http/schemas.ts";
import { Text } from "../http/text.ts";
import { MAX_SINGLE_UPLOAD_BYTES } from "../objectstore/index.ts";

export const PresignBody = Type.Object(
  {
    // Only ever the last, cleaned part of a key; the full name is kept for display.
    filename: Text({ min: 1, max: 255 }, { message: "filename deve ter de 1 a 255 caracteres." }),
    contentType: Type.Optional(Type.String({ maxLength: 200 })),
    sizeBytes: Type.Integer({
      minimum: 0,
      maximum: MAX_SINGLE_UPLOAD_BYTES,
      message: "sizeBytes deve ser um inteiro de 0 a 5 GB (o maior envio único do bucket).",
    }),
    /** The task the file belongs to, shown as its project. */
    taskId: Type.Optional(Id),
  },
  { additionalProperties: false },
);

export const PresignGetBody = Type.Object({ key: Type.String({ minLength: 1, maxLength: 1024 }) }, { additionalProperties: false });

export const AssetParams = Type.Object({ id: Id });

export const AssetsQuery = Type.Object({
  trash: Type.Optional(Type.Union([Type.Literal("1"), Type.Literal("0"), Type.Literal("true"), Type.Literal("false")], { message: "trash deve ser 1 ou 0." })),
});

export const PlanBody = Type.Object({ gb: Type.Integer({ minimum: 1, maximum: 100_000, message: "gb deve ser um inteiro positivo." }) }, { additionalProperties: false });

const Address = Type.String({ pattern: "^https?://\\S+$", maxLength: 500, message: "O endereço deve começar com http:// ou https://." });

/** A workspace's own S3-compatible bucket (no screen sets it: scripts and support do). */
export const OwnBucketBody = Type.Object(
  {
    endpoint: Address,
    region: Type.String({ minLength: 1, maxLength: 64, pattern: "^[a-z0-9-]+$", message: "region inválida." }),
    bucket: Type.String({ minLength: 3, maxLength: 63 }),
    accessKeyId: Type.String({ minLength: 1, maxLength: 200, pattern: "^\\S+$", message: "accessKeyId inválida." }),
    secretAccessKey: Type.String({ minLength: 1, maxLength: 500, pattern: "^\\S+$", message: "secretAccessKey inválida." }),
    publicBaseUrl: Type.Optional(Type.Union([Address, Type.Literal("")])),
    forcePathStyle: Type.Optional(Type.Boolean()),
    active: Type.Optional(Type.Boolean()),
  },
  { additionalProperties: false },
);

export const CheckoutParams = Type.Object({ token: Type.String({ minLength: 20, maxLength: 100, pattern: "^[A-Za-z0-9_-]+$" }) });

import Type from "typebox";
import { Colour, Id } from "../http/schemas.ts";
import { Text } from "../http/text.ts";

export const ROLE_KEYS = ["intake", "planningApprove", "feedApprove", "taskApprove", "requestChange", "scheduledPosted"] as const;
export type RoleKey = (typeof ROLE_KEYS)[number];

const Name = Text({ min: 1, max: 40 }, { message: "O nome da coluna deve ter de 1 a 40 caracteres." });

export const ColumnParams = Type.Object({ id: Id, dbId: Id });

export const CreateColumnBody = Type.Object({ name: Name, color: Colour });

export const UpdateColumnBody = Type.Object({ name: Type.Optional(Name), color: Type.Optional(Colour) }, { minProperties: 1 });

export const ReorderBody = Type.Object({ order: Type.Array(Id, { minItems: 1, maxItems: 200 }) });

const ColumnKey = Type.String({ minLength: 1, maxLength: 60 });
export const RolesBody = Type.Object(
  Object.fromEntries(ROLE_KEYS.map((key) => [key, Type.Optional(ColumnKey)])) as Record<RoleKey, Type.TOptional<typeof ColumnKey>>,
  { additionalProperties: false, minProperties: 1 },
);

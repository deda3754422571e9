import Type from "typebox";
import { Id } from "../http/schemas.ts";
import { Text } from "../http/text.ts";

const Name = Text({ min: 1, max: 80 });
const BaseHours = Type.Integer({ minimum: 1, maximum: 1000, message: "As horas-base devem ser um número inteiro de 1 a 1000." });

export const ItemParams = Type.Object({ id: Id, item: Id });

export const CategoryBody = Type.Object({ name: Name }, { additionalProperties: false });

export const CategoryChanges = Type.Object({ name: Type.Optional(Name), hidden: Type.Optional(Type.Boolean()) }, { additionalProperties: false, minProperties: 1 });

export const ServiceBody = Type.Object({ categoryId: Id, name: Name, baseHours: BaseHours }, { additionalProperties: false });

export const ServiceChanges = Type.Object(
  { name: Type.Optional(Name), baseHours: Type.Optional(BaseHours), hidden: Type.Optional(Type.Boolean()) },
  { additionalProperties: false, minProperties: 1 },
);

// Query values arrive as text; nothing is coerced, so the digits are checked here.
export const StatusQuery = Type.Object({ baseHours: Type.Optional(Type.String({ pattern: "^[0-9]{1,6}$", message: "baseHours deve ser um número inteiro." })) });

export const TaxonomyQuery = Type.Object({ kind: Text({ min: 1, max: 40 }) });

export const TaxonomyBody = Type.Object({ kind: Text({ min: 1, max: 40 }), label: Text({ min: 1, max: 80 }) }, { additionalProperties: false });

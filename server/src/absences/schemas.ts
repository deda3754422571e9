import Type from "typebox";
import { Id } from "../http/schemas.ts";
import { Text } from "../http/text.ts";

const Instant = Type.String({ format: "date-time", maxLength: 40, message: "Informe a data no formato ISO (AAAA-MM-DDTHH:MM:SSZ)." });

// No user id: a member asks for time off for themselves only (the caller).
export const AbsenceBody = Type.Object(
  { startDate: Instant, endDate: Instant, reason: Type.Optional(Text({ max: 300 })) },
  { additionalProperties: false },
);

export const AbsenceParams = Type.Object({ id: Id });

export const HandoffBody = Type.Object(
  { reassignments: Type.Array(Type.Object({ taskId: Id, newAssigneeUserId: Id }, { additionalProperties: false }), { maxItems: 500 }) },
  { additionalProperties: false },
);

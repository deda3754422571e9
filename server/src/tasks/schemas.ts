import Type from "typebox";
import { Id, Nullable } from "../http/schemas.ts";
import { Text } from "../http/text.ts";
import { TASK_STATUSES } from "./seedData.ts";

export const Status = Type.Union(
  TASK_STATUSES.map((status) => Type.Literal(status)),
  { message: `status deve ser um destes: ${TASK_STATUSES.join(", ")}.` },
);

/** The web UI's own fields: any keys; the art lists are checked when stored. */
const Meta = Type.Record(Type.String(), Type.Unknown());

const DueAt = Nullable(Type.String({ maxLength: 40 }));

export const TaskParams = Type.Object({ id: Id });
export const VersionParams = Type.Object({ id: Id, versionId: Id });
export const PictureParams = Type.Object({ id: Id, slot: Type.String({ pattern: "^(?:s?\\d{1,4}|r\\d{1,4}-\\d{1,4})$" }) });

export const CreateTaskBody = Type.Object({
  title: Text({ min: 1, max: 300 }),
  status: Status,
  meta: Type.Optional(Meta),
  dueAt: Type.Optional(DueAt),
});

export const UpdateTaskBody = Type.Object({
  title: Type.Optional(Text({ min: 1, max: 300 })),
  status: Type.Optional(Status),
  meta: Type.Optional(Meta),
  dueAt: Type.Optional(DueAt),
});

export const StatusBody = Type.Object({ status: Status });

export const CommentBody = Type.Object({
  body: Text({ min: 1, max: 5000, multiline: true }),
  mentions: Type.Optional(Type.Array(Id, { maxItems: 100 })),
});

export const RestoreBody = Type.Object({});

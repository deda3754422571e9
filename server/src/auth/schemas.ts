import Type from "typebox";
import { Text } from "../http/text.ts";

export const LoginBody = Type.Object({
  email: Text({ min: 1, max: 320 }),
  password: Type.String({ minLength: 1, maxLength: 1024 }),
  deviceToken: Type.Optional(Type.Union([Type.String({ maxLength: 200 }), Type.Null()])),
});

export const VerifyBody = Type.Object({
  challengeId: Type.String({ minLength: 1, maxLength: 100 }),
  code: Type.String({ minLength: 1, maxLength: 12 }),
  rememberDevice: Type.Optional(Type.Boolean()),
  // Only shown in a list of devices: longer labels are cut, not refused.
  deviceLabel: Type.Optional(Type.String({ maxLength: 1000 })),
});

export const ResendBody = Type.Object({
  challengeId: Type.String({ minLength: 1, maxLength: 100 }),
});

import type { Queryable } from "../db/engine.ts";
import { forbidden } from "../http/errors.ts";
import { NOT_A_MEMBER } from "../workspaces/permissions.ts";
import { roleOf } from "../workspaces/store.ts";

export interface ClientRow {
  id: string;
  workspace_id: string;
  name: string;
  ig_user_id: string | null;
  ig_username: string | null;
}

/**
 * The client and the caller's role in its workspace. A client that does not
 * exist and one of another team give the same 403, so ids cannot be probed.
 * (Read straight from the clients table; swap for the clients family's store once it has one.)
 */
export async function clientForCaller(db: Queryable, clientId: string, userId: string): Promise<{ client: ClientRow; role: string }> {
  const client = await db.selectFrom("clients").select(["id", "workspace_id", "name", "ig_user_id", "ig_username"]).where("id", "=", clientId).executeTakeFirst();
  const role = client ? await roleOf(db, client.workspace_id, userId) : undefined;
  if (!client || !role) throw forbidden(NOT_A_MEMBER);
  return { client, role };
}

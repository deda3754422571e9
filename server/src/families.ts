// The one list of resource families: their migrations run in this order at
// start (a family after the families its tables refer to), their seed rows
// fill a new database in this order, and their routes are registered from it.
import type { Family } from "./http/app.ts";
import { absences } from "./absences/index.ts";
import { auth } from "./auth/index.ts";
import { capacity } from "./capacity/index.ts";
import { clients } from "./clients/index.ts";
import { columns } from "./columns/index.ts";
import { conversations } from "./conversations/index.ts";
import { desktop } from "./desktop/index.ts";
import { inbox } from "./inbox/index.ts";
import { instagram } from "./instagram/index.ts";
import { invites } from "./invites/index.ts";
import { oauth } from "./oauth/index.ts";
import { settings } from "./settings/index.ts";
import { sharelinks } from "./sharelinks/index.ts";
import { shell } from "./shell/index.ts";
import { storage } from "./storage/index.ts";
import { tasks } from "./tasks/index.ts";
import { testing } from "./testing/index.ts";
import { users } from "./users/index.ts";
import { wiki } from "./wiki/index.ts";
import { workspaces } from "./workspaces/index.ts";

export const FAMILIES: readonly Family[] = [
  users,
  auth,
  settings,
  workspaces,
  invites,
  shell,
  conversations,
  clients,
  tasks,
  storage,
  columns,
  wiki,
  capacity,
  absences,
  instagram,
  sharelinks,
  inbox,
  oauth,
  desktop,
  testing,
];

import type { RouteObject } from "react-router-dom";
import { lazyRoute } from "../core/app/lazyRoute";

const page = (load: Parameters<typeof lazyRoute>[1]) => lazyRoute("work", load);

/** The work pages (board, planning, calendar, forms, automations, absences), inside the shell. */
export const WORK_ROUTES: RouteObject[] = [
  { path: "/meu-trabalho", ...page(() => import("../core/pages/later/MyWorkPage")) },
  { path: "/planejamento", ...page(() => import("../core/pages/later/PlanningPage")) },
  { path: "/planejamento/:batchId", ...page(() => import("../core/pages/later/PlanningBatchPage")) },
  { path: "/calendar", ...page(() => import("../core/pages/later/CalendarPage")) },
  { path: "/agendamentos", ...page(() => import("../core/pages/later/ScheduledPostsPage")) },
  { path: "/forms", ...page(() => import("../core/pages/later/FormsPage")) },
  { path: "/forms/responses", ...page(() => import("../core/pages/later/FormResponsesPage")) },
  { path: "/flow", ...page(() => import("../core/pages/later/FlowPage")) },
  { path: "/automacoes", ...page(() => import("../core/pages/later/AutomationsPage")) },
  { path: "/absences", ...page(() => import("./absences/AbsencesPage")) },
];

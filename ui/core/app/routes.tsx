import { lazy } from "react";
import { Navigate, type RouteObject } from "react-router-dom";

// One code module per page, loaded when its route is first opened. Pages whose
// feature is not built yet load a module that says so.
const page = (load: () => Promise<{ default: React.ComponentType }>) => {
  const Page = lazy(load);
  return <Page />;
};

/** Pages outside the shell: no session needed, no navigation around them. */
export const OUTSIDE_SHELL_ROUTES: RouteObject[] = [
  { path: "/login", element: page(() => import("../pages/login/LoginPage")) },
  { path: "/select-workspace", element: page(() => import("../workspace/chooser/SelectWorkspacePage")) },
  { path: "/oauth/onboarding", element: page(() => import("../workspace/onboarding/OnboardingPage")) },
  { path: "/ajuda", element: page(() => import("../pages/later/HelpCentrePage")) },
  { path: "/sala/:id", element: page(() => import("../pages/later/GuestRoomPage")) },
  { path: "/cam/:id", element: page(() => import("../pages/later/CameraLinkPage")) },
];

/** Pages inside the protected layout, in the order the router tries them. */
export const SHELL_ROUTES: RouteObject[] = [
  { path: "/board", element: page(() => import("../../work/board/BoardPage")) },
  { path: "/meu-trabalho", element: page(() => import("../pages/later/MyWorkPage")) },
  { path: "/inbox", element: page(() => import("../inbox/InboxPage")) },
  { path: "/chat", element: page(() => import("../pages/later/ChatPage")) },
  { path: "/planejamento", element: page(() => import("../pages/later/PlanningPage")) },
  { path: "/planejamento/:batchId", element: page(() => import("../pages/later/PlanningBatchPage")) },
  { path: "/calendar", element: page(() => import("../pages/later/CalendarPage")) },
  { path: "/agendamentos", element: page(() => import("../pages/later/ScheduledPostsPage")) },
  { path: "/meetings", element: page(() => import("../pages/later/MeetingsPage")) },
  { path: "/meetings/:id/room", element: page(() => import("../pages/later/MeetingRoomPage")) },
  { path: "/meetings/:id", element: page(() => import("../pages/later/MeetingDetailPage")) },
  { path: "/forms", element: page(() => import("../pages/later/FormsPage")) },
  { path: "/forms/responses", element: page(() => import("../pages/later/FormResponsesPage")) },
  { path: "/flow", element: page(() => import("../pages/later/FlowPage")) },
  { path: "/feed", element: page(() => import("../pages/later/FeedPage")) },
  { path: "/automacoes", element: page(() => import("../pages/later/AutomationsPage")) },
  { path: "/clients", element: page(() => import("../pages/later/ClientsPage")) },
  { path: "/reports", element: page(() => import("../pages/later/ReportsPage")) },
  { path: "/reports/studio", element: <Navigate to="/reports" replace /> },
  { path: "/reports/generated", element: page(() => import("../pages/later/GeneratedReportsPage")) },
  { path: "/team", element: page(() => import("../workspace/pages/TeamPage")) },
  { path: "/absences", element: page(() => import("../pages/later/AbsencesPage")) },
  { path: "/docs", element: page(() => import("../pages/later/DocsPage")) },
  { path: "/settings", element: page(() => import("../workspace/pages/WorkspaceSettingsPage")) },
  { path: "/suporte", element: page(() => import("../pages/later/SupportPage")) },
  { path: "/billing", element: page(() => import("../pages/later/BillingPage")) },
  { path: "/finance", element: page(() => import("../pages/later/FinancePage")) },
  { path: "/carteira", element: page(() => import("../pages/later/WalletPage")) },
  { path: "/creditos", element: page(() => import("../pages/later/CreditsPage")) },
  { path: "/recebimentos", element: page(() => import("../pages/later/ReceivablesPage")) },
  { path: "/storage", element: page(() => import("../../business/storage/StoragePage")) },
  { path: "/integracoes", element: page(() => import("../pages/later/IntegrationsPage")) },
  { path: "/disputes", element: page(() => import("../pages/later/DisputesPage")) },
  { path: "/marketplace", element: page(() => import("../pages/later/MarketplacePage")) },
];

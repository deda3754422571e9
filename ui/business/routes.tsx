import { Navigate, type RouteObject } from "react-router-dom";
import { lazyRoute } from "../core/app/lazyRoute";

const page = (load: Parameters<typeof lazyRoute>[1]) => lazyRoute("business", load);

/** The business pages inside the shell (clients, reports, money, storage, integrations, support). */
export const BUSINESS_ROUTES: RouteObject[] = [
  { path: "/clients", ...page(() => import("../core/pages/later/ClientsPage")) },
  { path: "/reports", ...page(() => import("../core/pages/later/ReportsPage")) },
  { path: "/reports/studio", element: <Navigate to="/reports" replace /> },
  { path: "/reports/generated", ...page(() => import("../core/pages/later/GeneratedReportsPage")) },
  { path: "/suporte", ...page(() => import("../core/pages/later/SupportPage")) },
  { path: "/billing", ...page(() => import("../core/pages/later/BillingPage")) },
  { path: "/finance", ...page(() => import("../core/pages/later/FinancePage")) },
  { path: "/carteira", ...page(() => import("../core/pages/later/WalletPage")) },
  { path: "/creditos", ...page(() => import("../core/pages/later/CreditsPage")) },
  { path: "/recebimentos", ...page(() => import("../core/pages/later/ReceivablesPage")) },
  { path: "/storage", ...page(() => import("./storage/StoragePage")) },
  { path: "/integracoes", ...page(() => import("../core/pages/later/IntegrationsPage")) },
  { path: "/disputes", ...page(() => import("../core/pages/later/DisputesPage")) },
  { path: "/marketplace", ...page(() => import("../core/pages/later/MarketplacePage")) },
];

/** Business pages reached without a session (the help centre). */
export const BUSINESS_OUTSIDE_ROUTES: RouteObject[] = [
  { path: "/ajuda", ...page(() => import("../core/pages/later/HelpCentrePage")) },
];

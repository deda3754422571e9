import { useCallback, useState } from "react";
import { Outlet, useLocation, useNavigation } from "react-router-dom";
import { INBOX_EVENT } from "../../constants";
import { useDesktopNotifier } from "../../inbox/useDesktopNotifier";
import { getToken } from "../../session/session";
import { useRoleView } from "../../workspace/useRoleView";
import { useShellWorkspace } from "../../workspace/layout/useShellWorkspace";
import { NoAccessScreen } from "../../workspace/access/NoAccessScreen";
import { WorkspaceSwitcher } from "../../workspace/switcher/WorkspaceSwitcher";
import { PageLoading } from "../PageLoading";
import { useStoredUser } from "../useStoredUser";
import { isRestrictedFor, shownGroups, shownTopItems, type NavGroupKey } from "../nav/navItems";
import { EmergencyBanner } from "./EmergencyBanner";
import { Header } from "./Header";
import { LogoViewer } from "./LogoViewer";
import { BottomBarSpacer, MobileBottomBar, MobileTopBar } from "./MobileBars";
import { MoreSheet } from "./MoreSheet";
import { RestrictedArea } from "./RestrictedArea";
import { ReviewPrompt } from "./ReviewPrompt";
import { contentClass } from "./contentClass";
import { sectionOf, type Section } from "./SectionSwitch";
import { shellApi } from "./shellApi";
import { Sidebar } from "./Sidebar";
import { readOpenGroups, readPinned, storeOpenGroups, storePinned } from "./sidebarPrefs";
import { StorageNotice } from "./StorageNotice";
import { useBadgeCount } from "./useBadgeCount";
import { useShellStart } from "./useShellStart";

const INBOX_EVENTS = [INBOX_EVENT];


/** The protected layout: sidebar, header, mobile bars, banners and shell dialogs around the page. */
export default function ShellLayout() {
  const { pathname } = useLocation();
  const pageLoading = useNavigation().state === "loading";
  const { shown, lists, noAccessSlug, setLists } = useShellWorkspace();
  const roleView = useRoleView();
  const user = useStoredUser();
  const signedIn = getToken() !== undefined;
  const gate = { roleView, instagram: user?.features?.instagram === true };
  const top = shownTopItems(gate);
  const groups = shownGroups(gate);

  const [pinned, setPinned] = useState(readPinned);
  const [openGroups, setOpenGroups] = useState(readOpenGroups);
  const [logoOpen, setLogoOpen] = useState(false);
  const [moreOpen, setMoreOpen] = useState(false);
  const [mobileWorkspaces, setMobileWorkspaces] = useState(false);
  const [sheetSection, setSheetSection] = useState<Section>(sectionOf(pathname));

  useDesktopNotifier(signedIn);
  const inbox = useBadgeCount(shellApi.inboxUnread, signedIn, INBOX_EVENTS);
  const chat = useBadgeCount(shellApi.chatUnread, signedIn);
  const counts = { inbox, chat };
  const start = useShellStart(shown?.id, roleView);

  // Any navigation closes the sheets and resets the sheet's section, in the same render.
  const [seenPath, setSeenPath] = useState(pathname);
  if (seenPath !== pathname) {
    setSeenPath(pathname);
    setMoreOpen(false);
    setMobileWorkspaces(false);
    setSheetSection(sectionOf(pathname));
  }

  const togglePin = useCallback(() => {
    setPinned((before) => {
      storePinned(!before);
      return !before;
    });
  }, []);

  const toggleGroup = useCallback((key: NavGroupKey) => {
    setOpenGroups((before) => {
      const next = { ...before, [key]: !before[key] };
      storeOpenGroups(next);
      return next;
    });
  }, []);

  const restricted = isRestrictedFor(roleView, pathname);
  return (
    <div className="flex h-full min-h-0 bg-neutral-50 text-neutral-900 dark:bg-neutral-950 dark:text-neutral-100">
      <Sidebar
        pinned={pinned}
        onTogglePin={togglePin}
        openGroups={openGroups}
        onToggleGroup={toggleGroup}
        top={top}
        groups={groups}
        pathname={pathname}
        counts={counts}
        docsSection={sectionOf(pathname) === "docs"}
        workspace={shown}
        lists={lists}
        onListsChange={setLists}
        user={user}
        roleView={roleView}
        onOpenLogo={() => setLogoOpen(true)}
      />
      <div className="flex min-w-0 flex-1 flex-col">
        <MobileTopBar workspace={shown} inboxCount={inbox} onOpenWorkspaces={() => setMobileWorkspaces((open) => !open)} onOpenLogo={() => setLogoOpen(true)} />
        {mobileWorkspaces && (
          <div className="border-b border-neutral-200 p-2 md:hidden dark:border-neutral-800 [&>div]:w-full">
            <WorkspaceSwitcher lists={lists} shownId={shown?.id} onListsChange={setLists} onClose={() => setMobileWorkspaces(false)} />
          </div>
        )}
        <Header section={sectionOf(pathname)} inboxCount={inbox} />
        {start.emergency?.status === "OFFLINE_EMERGENCY" && user && <EmergencyBanner userId={user.id} />}
        <main className={`min-h-0 flex-1 overflow-y-auto ${contentClass(pathname)}`}>
          {noAccessSlug ? (
            <NoAccessScreen slug={noAccessSlug} workspaces={lists.workspaces} />
          ) : restricted ? (
            <RestrictedArea />
          ) : (
            pageLoading ? <PageLoading /> : <Outlet />
          )}
          <BottomBarSpacer />
        </main>
      </div>
      <MobileBottomBar pathname={pathname} counts={counts} onMore={() => setMoreOpen(true)} />
      {moreOpen && (
        <MoreSheet
          section={sheetSection}
          onSection={setSheetSection}
          onClose={() => setMoreOpen(false)}
          onOpenWorkspaces={() => {
            setMoreOpen(false);
            setMobileWorkspaces(true);
          }}
          workspace={shown}
          top={top}
          groups={groups}
          pathname={pathname}
          counts={counts}
          user={user}
          roleView={roleView}
        />
      )}
      {logoOpen && <LogoViewer workspace={shown} onClose={() => setLogoOpen(false)} />}
      {start.storageNotice && shown && <StorageNotice workspaceId={shown.id} onClose={start.closeStorageNotice} />}
      {start.review && shown && <ReviewPrompt workspaceId={shown.id} workspaceName={start.review.workspaceName ?? undefined} suggestedRole={start.review.suggestedRole ?? undefined} onClose={start.closeReview} />}
    </div>
  );
}

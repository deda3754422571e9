import { render } from "@testing-library/react";
import type { ReactNode } from "react";
import { vi } from "vitest";
import { LocaleProvider } from "../../../core/i18n/LocaleProvider";
import type { Member } from "../../../core/workspace/types";
import { boardTask } from "../../tasks/testing";
import { DetailContext, type DetailContextValue } from "../context";

/** A workspace member for section tests. */
export function member(id: string, name: string): Member {
  return { id, name, initials: name.slice(0, 2).toUpperCase(), email: `${id}@aurora.test`, avatarUrl: null, areas: [], role: "MEMBER", canConfirmDisputes: false, source: "member" };
}

/** A detail context around a plain task, with spies for what sections call. */
export function detailValue(over: Partial<DetailContextValue> = {}): DetailContextValue {
  return {
    task: boardTask(),
    role: "OWNER",
    canEdit: true,
    workspaceId: "ws-aurora",
    instagram: false,
    members: [],
    clients: [],
    columns: [],
    allTasks: [],
    slideReviews: [],
    update: vi.fn(),
    log: vi.fn(),
    moveTo: vi.fn(),
    openTab: vi.fn(),
    ...over,
  };
}

/** Renders a section inside the detail context and the locale provider. */
export function renderInDetail(ui: ReactNode, value: DetailContextValue) {
  return render(
    <LocaleProvider>
      <DetailContext.Provider value={value}>{ui}</DetailContext.Provider>
    </LocaleProvider>,
  );
}

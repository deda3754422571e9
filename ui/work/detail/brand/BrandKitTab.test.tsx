// @vitest-environment jsdom
import { cleanup, screen } from "@testing-library/react";
import { afterEach, beforeEach, expect, it } from "vitest";
import { setModuleLocale } from "../../../core/i18n/locale";
import { boardTask } from "../../tasks/testing";
import { detailValue, renderInDetail } from "../briefing/testing";
import { BrandKitTab } from "./BrandKitTab";
import { EditableFilesTab } from "./EditableFilesTab";

beforeEach(() => setModuleLocale("pt"));
afterEach(cleanup);

const task = boardTask({ clients: ["—", "Padaria Sol"] });

it("shows the card client's own kit, and the empty state naming a client without one", () => {
  const solar = { id: "c2", name: "Marca Solar" };
  const sol = { id: "c1", name: "Padaria Sol", brandLogos: ["https://cdn.test/sol.png"], brandColors: ["#f5a623"], brandFonts: ["https://cdn.test/Sol-Bold.woff2"] };
  renderInDetail(<BrandKitTab />, detailValue({ task, clients: [solar, sol] }));
  expect(screen.getByRole("img").getAttribute("src")).toBe("https://cdn.test/sol.png");
  expect(screen.getByText("#F5A623")).toBeTruthy();
  expect(screen.getByText("Sol-Bold.woff2")).toBeTruthy();
  cleanup();

  renderInDetail(<BrandKitTab />, detailValue({ task: boardTask({ clients: ["Marca Solar"] }), clients: [solar, sol] }));
  expect(screen.getByTestId("brandkit-empty").textContent).toContain("O cliente Marca Solar ainda não tem logos, cores ou fontes na biblioteca.");
});

it("without approved source files the files tab says so for the client", () => {
  renderInDetail(<EditableFilesTab />, detailValue({ task, allTasks: [task] }));
  expect(screen.getByText("Nenhum editável aprovado")).toBeTruthy();
  expect(screen.getByText("Não há arquivos-fonte recentes para Padaria Sol.")).toBeTruthy();
});

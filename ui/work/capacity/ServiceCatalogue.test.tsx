// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { STORAGE_KEYS } from "../../core/constants";
import { setModuleLocale } from "../../core/i18n/locale";
import { LocaleProvider } from "../../core/i18n/LocaleProvider";
import type { CapacityApi } from "./api";
import { ServiceCatalogue } from "./ServiceCatalogue";
import type { CapacityCategory } from "./types";

const WS = "ws-aurora";
const service = (id: string, name: string, baseHours: number) => ({ id, name, baseHours, categoryId: "social" });
const CATALOGUE: CapacityCategory[] = [
  { id: "social", name: "Redes Sociais", services: [service("s1", "Feed", 4), service("s2", "Story", 2), service("s3", "Reels", 8)] },
  { id: "platforms", name: "Plataformas", isSystem: true, services: [] },
];

function fakeApi(over: Partial<CapacityApi> = {}): CapacityApi {
  const refuse = async () => {
    throw new Error("");
  };
  return {
    listCategories: vi.fn(async () => structuredClone(CATALOGUE)),
    studioStatus: vi.fn(async () => ({ status: "yellow" as const, queueCount: 1, backlogHours: 12, capacityHoursPerWeek: 80 })),
    createCategory: vi.fn(refuse),
    updateCategory: vi.fn(refuse),
    deleteCategory: vi.fn(refuse),
    createService: vi.fn(refuse),
    updateService: vi.fn(refuse),
    deleteService: vi.fn(refuse),
    listTaxonomy: vi.fn(async () => []),
    addTaxonomy: vi.fn(refuse),
    deleteTaxonomy: vi.fn(refuse),
    ...over,
  } as CapacityApi;
}

async function show(api: CapacityApi) {
  render(
    <LocaleProvider>
      <ServiceCatalogue api={api} />
    </LocaleProvider>,
  );
  await screen.findByText("Redes Sociais");
}

const category = (name: string) => screen.getAllByTestId("capacity-category").find((item) => item.textContent?.includes(name))!;

beforeEach(() => {
  setModuleLocale("pt");
  localStorage.clear();
  localStorage.setItem(STORAGE_KEYS.workspace, WS);
  localStorage.setItem(STORAGE_KEYS.token, "token");
});
afterEach(() => {
  cleanup();
  localStorage.clear();
});

describe("Serviços", () => {
  it("shows the studio status and the formats cards are offered", async () => {
    await show(fakeApi());
    expect(screen.getByTestId("studio-status").textContent).toContain("Moderado");
    expect(screen.getByTestId("studio-status").textContent).toContain("Fila ativa: 1 tarefa · 12h · Capacidade: 80h/semana");
    expect(screen.getByTestId("formats-offered").textContent).toBe("Formatos oferecidos nos cards: Feed, Carrossel, Reels, Story");
  });

  it("a refused rename comes back with its message; a fixed category offers neither renaming nor deletion", async () => {
    const api = fakeApi();
    await show(api);
    fireEvent.click(within(category("Redes Sociais")).getByRole("button", { name: "Redes Sociais" }));
    const field = screen.getByRole("textbox", { name: "Nome da categoria" });
    fireEvent.change(field, { target: { value: "Social" } });
    fireEvent.keyDown(field, { key: "Enter" });
    expect(await screen.findByText("Falha ao renomear categoria.")).toBeTruthy();
    expect(api.updateCategory).toHaveBeenCalledWith(WS, "social", { name: "Social" });
    expect(within(category("Redes Sociais")).getByRole("button", { name: "Redes Sociais" })).toBeTruthy();

    const fixed = category("Plataformas");
    expect((within(fixed).getByRole("button", { name: "Plataformas" }) as HTMLButtonElement).disabled).toBe(true);
    expect(within(fixed).queryByRole("button", { name: "Excluir categoria" })).toBeNull();
  });

  it("asks before deleting a category with its services, and restores it when the server refuses", async () => {
    await show(fakeApi());
    fireEvent.click(within(category("Redes Sociais")).getByRole("button", { name: "Excluir categoria" }));
    expect(screen.getByText("Excluir categoria e 3 servico(s)?")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Excluir" }));
    expect(await screen.findByText("Falha ao excluir categoria.")).toBeTruthy();
    expect(category("Redes Sociais")).toBeTruthy();
  });

  it("editing a service to 0 hours keeps the old value and sends nothing", async () => {
    const api = fakeApi();
    await show(api);
    fireEvent.click(screen.getByRole("button", { name: /Feed/ }));
    const hours = within(screen.getAllByTestId("capacity-service")[0]!).getByRole("textbox", { name: "Horas-base" });
    fireEvent.change(hours, { target: { value: "0" } });
    fireEvent.keyDown(hours, { key: "Enter" });
    expect(api.updateService).not.toHaveBeenCalled();
    expect(screen.getByRole("button", { name: /Feed/ }).textContent).toContain("4h");
  });
});

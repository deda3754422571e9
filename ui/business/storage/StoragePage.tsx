import { useCallback, useState } from "react";
import { CACHE } from "../../core/http/cacheKeys";
import { errorText } from "../../core/http/errorText";
import { useCached } from "../../core/http/useCached";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { errorTextClass, mutedTextClass } from "../../core/ui/styles";
import { storageApi, type StorageAsset, type StoragePlan } from "./api";
import { AssetsTable } from "./components/AssetsTable";
import { AssetViewer } from "./components/AssetViewer";
import { ProviderCard } from "./components/ProviderCard";
import { PurchaseSection } from "./components/PurchaseSection";
import { Toast } from "./components/Toast";
import { TrashTable } from "./components/TrashTable";
import { UsageCard } from "./components/UsageCard";
import { leaveTo } from "./leavePage";
import { checkoutAddress, movedToTrashText } from "./model";
import { useStorageWorkspace } from "./useStorageWorkspace";

/** Keeps the last answer shown while a reload runs or fails, so lists never vanish on an error. */
function useKept<T>(key: string | undefined, data: T | undefined): T | undefined {
  const [kept, setKept] = useState<{ key: string | undefined; data: T | undefined }>({ key, data });
  if (kept.key !== key) {
    setKept({ key, data });
    return data;
  }
  if (data !== undefined && data !== kept.data) setKept({ key, data });
  return data ?? kept.data;
}

type Tab = "active" | "trash";

/** "/storage": the workspace's storage plan, usage, assets, trash and plan purchase. */
export default function StoragePage() {
  const t = useTranslate();
  const { workspaceId, missing } = useStorageWorkspace();
  const overviewKey = workspaceId && CACHE.storage.key(workspaceId);
  const activeKey = workspaceId && CACHE.storageAssets.key(workspaceId, "active");
  const trashKey = workspaceId && CACHE.storageAssets.key(workspaceId, "trash");
  const overviewView = useCached(overviewKey, () => storageApi.getStorage(workspaceId!));
  const activeView = useCached(activeKey, () => storageApi.listStorageAssets(workspaceId!, "active"));
  const trashView = useCached(trashKey, () => storageApi.listStorageAssets(workspaceId!, "trash"));
  const overview = useKept(overviewKey, overviewView.data);
  const active = useKept(activeKey, activeView.data);
  const trash = useKept(trashKey, trashView.data);

  const [tab, setTab] = useState<Tab>("active");
  const [viewing, setViewing] = useState<StorageAsset>();
  const [toast, setToast] = useState<string>();
  const [actionError, setActionError] = useState<string>();
  const [busy, setBusy] = useState(false);
  const [buyingGb, setBuyingGb] = useState<number>();
  const [redirecting, setRedirecting] = useState(false);
  const closeToast = useCallback(() => setToast(undefined), []);

  if (missing) {
    return <Shell>{<p className={errorTextClass}>{t("Sessão expirada. Faça login novamente para ver o armazenamento.")}</p>}</Shell>;
  }

  const loadError = overviewView.error ?? activeView.error ?? trashView.error;
  const everLoaded = overview !== undefined || active !== undefined || trash !== undefined;
  const loading = !workspaceId || ((overviewView.loading || activeView.loading || trashView.loading) && !everLoaded);

  /** Loads the three again after a change; the invalidated ones come fresh from the server. */
  const reloadAll = async () => {
    if (!workspaceId) return;
    try {
      await Promise.all([storageApi.getStorage(workspaceId), storageApi.listStorageAssets(workspaceId, "active"), storageApi.listStorageAssets(workspaceId, "trash")]);
    } catch (error) {
      setActionError(errorText(error, t("Falha ao atualizar o armazenamento.")));
    }
    overviewView.reload();
    activeView.reload();
    trashView.reload();
  };

  const moveToTrash = async (ids: string[]): Promise<boolean> => {
    if (ids.length === 0) return false;
    setBusy(true);
    setActionError(undefined);
    // All requests at once; when any fails the first failure is shown and nothing reloads.
    const results = await Promise.allSettled(ids.map((id) => storageApi.deleteStorageAsset(id)));
    setBusy(false);
    const failure = results.find((r): r is PromiseRejectedResult => r.status === "rejected");
    if (failure) {
      setActionError(errorText(failure.reason, t("Falha ao mover ativo para a lixeira.")));
      return false;
    }
    setToast(movedToTrashText(ids.length));
    await reloadAll();
    return true;
  };

  const restore = async (asset: StorageAsset) => {
    setBusy(true);
    setActionError(undefined);
    try {
      await storageApi.restoreStorageAsset(asset.id);
      setToast(t("Ativo restaurado"));
      await reloadAll();
    } catch (error) {
      setActionError(errorText(error, t("Falha ao restaurar ativo.")));
    } finally {
      setBusy(false);
    }
  };

  const buy = async (plan: StoragePlan) => {
    if (!workspaceId) return;
    setBuyingGb(plan.gb);
    setActionError(undefined);
    try {
      const answer = await storageApi.buyStoragePlan(workspaceId, plan.gb);
      const checkout = checkoutAddress(answer?.checkoutUrl);
      if (checkout) {
        setRedirecting(true);
        leaveTo(checkout);
        return;
      }
      setToast(answer?.applied ? t("Armazenamento contratado e ativado.") : t("Assinatura criada — aguardando a confirmação do pagamento."));
      await reloadAll();
    } catch (error) {
      setActionError(errorText(error, t("Falha ao contratar plano.")));
    } finally {
      setBuyingGb(undefined);
    }
  };

  const banner = actionError ?? (loadError !== undefined ? errorText(loadError, everLoaded ? t("Falha ao atualizar o armazenamento.") : t("Falha ao carregar o armazenamento.")) : undefined);
  const tabLabel = (label: string, count: number | undefined) => (count ? `${label} (${count})` : label);
  const tabClass = (mine: Tab) =>
    `border-b-2 px-3 py-2 text-sm font-medium ${tab === mine ? "border-violet-600 text-violet-700 dark:text-violet-300" : "border-transparent text-neutral-500"}`;

  return (
    <Shell>
      {banner && (
        <p role="alert" className={`${errorTextClass} rounded-md bg-red-50 px-3 py-2 dark:bg-red-950`}>
          {banner}
        </p>
      )}
      {redirecting && <p className={mutedTextClass}>{t("Redirecionando para o pagamento…")}</p>}
      {loading ? (
        <p className={mutedTextClass}>{t("Carregando armazenamento…")}</p>
      ) : !overview ? (
        !loadError && <p className={mutedTextClass}>{t("Armazenamento indisponível no momento.")}</p>
      ) : (
        <>
          <div className="grid gap-4 md:grid-cols-2">
            <ProviderCard overview={overview} />
            <UsageCard overview={overview} />
          </div>
          <section className="space-y-3">
            <div role="tablist" className="flex gap-1 border-b border-neutral-200 dark:border-neutral-800">
              <button type="button" role="tab" aria-selected={tab === "active"} onClick={() => setTab("active")} className={tabClass("active")}>
                {tabLabel(t("Ativos"), active?.length)}
              </button>
              <button type="button" role="tab" aria-selected={tab === "trash"} onClick={() => setTab("trash")} className={tabClass("trash")}>
                {tabLabel(t("Lixeira"), trash?.length)}
              </button>
            </div>
            {tab === "active" ? (
              <AssetsTable assets={active ?? []} busy={busy} onMoveToTrash={moveToTrash} onView={setViewing} />
            ) : (
              <TrashTable assets={trash ?? []} busy={busy} onRestore={(asset) => void restore(asset)} />
            )}
          </section>
          <PurchaseSection usage={overview.usage} buyingGb={buyingGb} onBuy={(plan) => void buy(plan)} />
        </>
      )}
      {viewing && workspaceId && <AssetViewer workspaceId={workspaceId} asset={viewing} onClose={() => setViewing(undefined)} />}
      {toast && <Toast message={toast} onClose={closeToast} />}
    </Shell>
  );
}

function Shell({ children }: { children: React.ReactNode }) {
  const t = useTranslate();
  return (
    <main className="mx-auto max-w-5xl space-y-5 p-6">
      <header>
        <h1 className="text-xl font-semibold text-neutral-900 dark:text-neutral-50">{t("Armazenamento")}</h1>
        <p className={mutedTextClass}>{t("Custódia centralizada dos ativos da agência. Plano, consumo, lixeira e bucket próprio.")}</p>
      </header>
      {children}
    </main>
  );
}
